#include "host/HostSignals.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace lm::hostSignals {
namespace {

constexpr std::array<int, 7> kHandled{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

volatile std::sig_atomic_t endingSignal_ = 0;
volatile std::sig_atomic_t suspend_ = 0;
volatile std::sig_atomic_t continue_ = 0;
volatile std::sig_atomic_t resize_ = 0;

std::array<struct sigaction, kHandled.size()> previous_{};
bool installed_ = false;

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

bool take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void install() {
  if (installed_) return;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal must wake the terminal's wait so that it is acted on.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], &action, &previous_[i]);
  installed_ = true;
}

void restore() {
  if (!installed_) return;
  for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], &previous_[i], nullptr);
  installed_ = false;
}

sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signo : kHandled) sigaddset(&set, signo);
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
