#include "host/HostSignals.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

#include "host/ChildGroups.h"
#include "host/CrashRestore.h"

namespace lm::hostSignals {
namespace {

constexpr std::array kNamedEnding{SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGALRM, SIGUSR1,  SIGUSR2,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr std::array kControl{SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kWriteFailures{SIGPIPE, SIGXFSZ};
constexpr std::array kCrashes{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// Room for every signal number the kernel has, the real-time ones included.
constexpr int kSignalSlots = 65;

volatile std::sig_atomic_t endingSignal_ = 0;
volatile std::sig_atomic_t suspend_ = 0;
volatile std::sig_atomic_t continue_ = 0;
volatile std::sig_atomic_t resize_ = 0;

// The handlers from before, by signal number; read by the crash handler.
std::array<struct sigaction, kSignalSlots> previous_{};
std::array<bool, kSignalSlots> replaced_{};
bool installed_ = false;

// An alternate stack, so that a stack overflow still reaches the crash handler.
constexpr std::size_t kCrashStackBytes = std::size_t{64} * 1024;
alignas(16) std::array<char, kCrashStackBytes> crashStack_{};

void onSignal(int signo) {
  switch (signo) {
    case SIGTSTP: suspend_ = 1; break;
    case SIGCONT: continue_ = 1; break;
    case SIGWINCH: resize_ = 1; break;
    default:
      if (endingSignal_ == 0) endingSignal_ = signo;
      break;
  }
}

// The write that raised it fails with EPIPE or EFBIG, which is all we want.
void onWriteFailure(int) {}

void onCrash(int signo) {
  crashRestore::run();
  childGroups::endAll();
  // The earlier handler (the default, or a sanitizer's) takes the signal once
  // this one returns: at once for a raised one, by the repeated fault for a
  // fault.
  if (signo > 0 && signo < kSignalSlots)
    sigaction(signo, &previous_[static_cast<std::size_t>(signo)], nullptr);
  raise(signo);
}

void useCrashStackUnlessOneIsSet() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours{};
  ours.ss_sp = crashStack_.data();
  ours.ss_size = crashStack_.size();
  sigaltstack(&ours, nullptr);
}

void take(int signo, void (*handler)(int), int flags) {
  if (signo <= 0 || signo >= kSignalSlots) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  const auto slot = static_cast<std::size_t>(signo);
  if (sigaction(signo, &action, &previous_[slot]) == 0) replaced_[slot] = true;
}

bool take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

std::vector<int> endingSignals() {
  std::vector<int> signals(kNamedEnding.begin(), kNamedEnding.end());
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) signals.push_back(signo);
  return signals;
}

void install() {
  if (installed_) return;
  // No SA_RESTART: an ending or control signal must wake the terminal's wait
  // so that it is acted on.
  for (int signo : endingSignals()) take(signo, onSignal, 0);
  for (int signo : kControl) take(signo, onSignal, 0);
  for (int signo : kWriteFailures) take(signo, onWriteFailure, SA_RESTART);
  useCrashStackUnlessOneIsSet();
  for (int signo : kCrashes) take(signo, onCrash, SA_ONSTACK);
  installed_ = true;
}

void restore() {
  if (!installed_) return;
  for (int signo = 1; signo < kSignalSlots; ++signo) {
    const auto slot = static_cast<std::size_t>(signo);
    if (replaced_[slot]) sigaction(signo, &previous_[slot], nullptr);
    replaced_[slot] = false;
  }
  installed_ = false;
}

sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signo : endingSignals()) sigaddset(&set, signo);
  for (int signo : kControl) sigaddset(&set, signo);
  return set;
}

int endingSignal() { return endingSignal_; }
bool takeSuspend() { return take(suspend_); }
bool takeContinue() { return take(continue_); }
bool takeResize() { return take(resize_); }

bool anyPending() { return endingSignal_ != 0 || suspend_ != 0 || continue_ != 0 || resize_ != 0; }

void stopForShell() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigset_t previous;
  sigprocmask(SIG_UNBLOCK, &only, &previous);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  suspend_ = 0;
  continue_ = 0;
}

void endBySignal(int signo) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signo, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
  // Only reached when the default action does not end the process.
  _exit(128 + signo);
}

}  // namespace lm::hostSignals
