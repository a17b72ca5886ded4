#include "host/CursesTerminal.h"

#include <poll.h>

#include <ctime>

#include "devices/StopCheck.h"
#include "host/CursesScreen.h"

namespace lm {
namespace {

// Input that poll calls ready but that yields nothing this many times in a row
// is a dead terminal (end of file, read errors): stop instead of spinning.
constexpr int kMaxIdleWakeups = 100;

constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;

// Blocks the handled signals for a check-then-sleep, so that a signal arriving
// between the check and the sleep still ends the sleep.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t handled = hostSignals::handledSet();
    sigprocmask(SIG_BLOCK, &handled, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  // The mask to sleep under: the one from before, with the signals let through.
  const sigset_t* whileSleeping() const { return &previous_; }

 private:
  sigset_t previous_{};
};

}  // namespace

CursesTerminal::CursesTerminal(TerminalStreams streams) {
  // Before curses starts, so that it leaves these signals to us.
  hostSignals::install();
  try {
    screen_ = std::make_unique<CursesScreen>(streams.input, streams.output, streams.termType);
  } catch (...) {
    hostSignals::restore();
    throw;
  }
  setStopCheck([this] { actOnEndingSignal(); });
}

CursesTerminal::~CursesTerminal() {
  setStopCheck({});
  screen_.reset();
  hostSignals::restore();
}

void CursesTerminal::show(const ScreenGrid& screen, const RowMarks& changed, const CursorView& cursor) {
  screen_->show(screen, changed, cursor);
}

void CursesTerminal::endForLostTerminal() {
  screen_->markLost();
  throw HostSignal{SIGHUP, true};
}

void CursesTerminal::actOnEndingSignal() {
  const int signo = hostSignals::endingSignal();
  if (signo == 0) return;
  if (signo == SIGHUP) {
    pollfd input{screen_->inputFd(), POLLIN, 0};
    if (poll(&input, 1, 0) > 0 && (input.revents & kHangUp) != 0) screen_->markLost();
  }
  throw HostSignal{signo, screen_->lost()};
}

void CursesTerminal::actOnSignals() {
  actOnEndingSignal();
  if (hostSignals::takeSuspend()) screen_->suspend();
  const bool continued = hostSignals::takeContinue();
  if (hostSignals::takeResize() || continued) screen_->resize();
}

void CursesTerminal::checkInputAlive() {
  pollfd input{screen_->inputFd(), POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) {
    idleWakeups_ = 0;
    return;
  }
  if ((input.revents & kHangUp) != 0 || ++idleWakeups_ >= kMaxIdleWakeups) endForLostTerminal();
}

void CursesTerminal::readWaitingKeys() {
  while (auto key = screen_->nextKey()) {
    idleWakeups_ = 0;
    switch (key->action) {
      case KeyAction::Deliver:
        // A key typed while the screen is hidden would act on what the
        // player cannot see.
        if (!screen_->tooSmall()) keys_.push_back(key->value);
        break;
      case KeyAction::Suspend: screen_->suspend(); break;
      case KeyAction::Ignore: break;
    }
  }
}

Key CursesTerminal::readKey() {
  actOnSignals();
  if (keys_.empty()) {
    readWaitingKeys();
    if (keys_.empty()) checkInputAlive();
  }
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void CursesTerminal::waitForInput() {
  if (!keys_.empty()) return;
  pollfd input{screen_->inputFd(), POLLIN, 0};
  int ready = 0;
  {
    SignalsHeld held;
    if (!hostSignals::anyPending()) ready = ppoll(&input, 1, nullptr, held.whileSleeping());
  }
  if (ready > 0 && (input.revents & kHangUp) != 0) endForLostTerminal();
  actOnSignals();
}

void CursesTerminal::beep() { screen_->beep(); }

void CursesTerminal::pause(int milliseconds) {
  const timespec length{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  SignalsHeld held;
  if (!hostSignals::anyPending()) ppoll(nullptr, 0, &length, held.whileSleeping());
}

void CursesTerminal::discardTypeAhead() {
  keys_.clear();
  screen_->discardInput();
}

}  // namespace lm
