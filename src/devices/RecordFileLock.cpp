#include "devices/RecordFileLock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "devices/FailureSites.h"
#include "devices/RecordFile.h"
#include "devices/StopCheck.h"

namespace lm {
namespace {

// Sleeps for `pause`; a signal that cuts it short goes to the stop check.
void pauseFor(std::chrono::nanoseconds pause) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(pause);
  const timespec wanted{static_cast<std::time_t>(seconds.count()),
                        static_cast<long>((pause - seconds).count())};
  if (::nanosleep(&wanted, nullptr) != 0 && errno == EINTR) checkForStop();
}

}  // namespace

LockOutcome lockWithin(int directory, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  // A free lock is taken at once; a held one is asked for again after short
  // pauses that grow, so that the wait costs nothing and ends soon after the
  // holder lets go.
  std::chrono::nanoseconds pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(directory, LOCK_EX | LOCK_NB) == 0) return LockOutcome::held;
    switch (errno) {
      case EWOULDBLOCK: break;
      case EINTR: checkForStop(); continue;
      case ENOLCK:
      case EOPNOTSUPP:
      case EINVAL: return LockOutcome::unavailable;
      default: failRecordFile(errno, failureSite::recordFile::lock);
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return LockOutcome::timedOut;
    pauseFor(std::min<std::chrono::nanoseconds>(pause, deadline - now));
    pause = std::min<std::chrono::nanoseconds>(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace lm
