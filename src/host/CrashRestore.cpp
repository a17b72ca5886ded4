#include "host/CrashRestore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace lm::crashRestore {
namespace {

enum State : int { kDisarmed = 0, kArmed = 1, kModesOnly = 2 };

// Plain static storage: the handler may read it at any moment, so it is filled
// while disarmed and armed only afterwards.
volatile std::sig_atomic_t state_ = kDisarmed;
int terminalFd_ = -1;
termios shellModes_{};
std::array<char, 1024> resetBytes_{};
std::size_t resetLength_ = 0;

void setState(State state) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  state_ = state;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace

void arm(int terminalFd, const termios& shellModes, std::string_view resetBytes) {
  setState(kDisarmed);
  terminalFd_ = terminalFd;
  shellModes_ = shellModes;
  resetLength_ = std::min(resetBytes.size(), resetBytes_.size());
  std::copy_n(resetBytes.data(), resetLength_, resetBytes_.data());
  setState(kArmed);
}

void keepQuiet() {
  if (state_ == kArmed) setState(kModesOnly);
}

void disarm() { setState(kDisarmed); }

void run() noexcept {
  const int state = state_;
  if (state == kDisarmed) return;
  const int savedErrno = errno;
  if (state == kArmed) {
    std::size_t done = 0;
    while (done < resetLength_) {
      const ssize_t put = ::write(terminalFd_, resetBytes_.data() + done, resetLength_ - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
  }
  ::tcsetattr(terminalFd_, TCSANOW, &shellModes_);
  errno = savedErrno;
}

}  // namespace lm::crashRestore
