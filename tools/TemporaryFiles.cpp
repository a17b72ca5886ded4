#include "TemporaryFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "FileAccess.h"

namespace lm {
namespace {

// The signals whose default action ends the process, but for those a fault
// raises: the sanitizers report those, and nothing is left to clean then.
constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                       SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The names, in storage that a signal handler may read: at most a few
// temporary files exist at once (the library and its C++ source).
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};
std::array<Slot, 4> slots;
int slotsInUse = 0;
std::array<struct sigaction, kEndingSignals.size()> previous{};
std::array<bool, kEndingSignals.size()> handled{};

extern "C" void removeTemporaries(int signal) {
  for (Slot& slot : slots) {
    if (slot.used.load()) ::unlink(slot.path);
  }
  // The handler was for once (SA_RESETHAND): the signal, held back until
  // the handler returns, then ends the process as it would have.
  ::raise(signal);
}

void installHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    handled[i] = false;
    if (::sigaction(kEndingSignals[i], nullptr, &previous[i]) != 0) continue;
    if (previous[i].sa_handler != SIG_DFL || (previous[i].sa_flags & SA_SIGINFO) != 0) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaries;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    handled[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (handled[i]) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
}

// Holds the ending signals back while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndingSignals) sigaddset(&set, signal);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_{};
};

}  // namespace

TemporaryFile::TemporaryFile(std::string pattern, const std::string& shownAs) : path_(std::move(pattern)) {
  const SignalsHeld held;
  if (path_.size() >= PATH_MAX) throw ToolFailure(shownAs + ": " + std::strerror(ENAMETOOLONG));
  for (std::size_t i = 0; i < slots.size() && slot_ < 0; ++i) {
    if (!slots[i].used.load()) slot_ = static_cast<int>(i);
  }
  if (slot_ < 0) throw ToolFailure(shownAs + ": too many temporary files at once");
  fd_.reset(::mkostemp(path_.data(), O_CLOEXEC));
  if (!fd_.valid()) {
    const int error = errno;
    slot_ = -1;
    throw ToolFailure(shownAs + ": cannot create a file in its directory: " + std::strerror(error));
  }
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  std::memcpy(slot.path, path_.c_str(), path_.size() + 1);
  slot.used.store(true);
  if (slotsInUse++ == 0) installHandlers();
}

void TemporaryFile::keep() {
  if (slot_ < 0) return;
  const SignalsHeld held;
  slots[static_cast<std::size_t>(slot_)].used.store(false);
  slot_ = -1;
  if (--slotsInUse == 0) restoreHandlers();
}

TemporaryFile::~TemporaryFile() {
  if (slot_ < 0) return;
  fd_.reset();
  ::unlink(path_.c_str());
  keep();
}

}  // namespace lm
