#pragma once

// The signals the program cares about. Every handler only sets a flag; the
// terminal acts on the flags at its safe points (the key reads and waits), so
// that the game unwinds normally and the terminal is restored on the way out.
// Handlers are installed before curses starts: curses then leaves SIGINT,
// SIGTERM, SIGTSTP and SIGWINCH to us instead of installing its own, which
// would end the program without running destructors.

#include <csignal>

namespace lm {

// A signal that ends the program, thrown from a safe point and caught in main,
// which restores the terminal (by unwinding) and then ends by the signal.
// terminalLost: the terminal went away, so nothing more may be written to it.
struct HostSignal {
  int signo = 0;
  bool terminalLost = false;
};

namespace hostSignals {

// Installs the flag handlers for SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP,
// SIGCONT and SIGWINCH; restore() puts the earlier handlers back.
void install();
void restore();

// The signals above, for blocking them around a check-then-wait.
sigset_t handledSet();

// The first ending signal that arrived (SIGTERM, SIGHUP, SIGINT, SIGQUIT), or 0.
int endingSignal();

// Each of these reports whether the signal arrived since the last call.
bool takeSuspend();
bool takeContinue();
bool takeResize();

// Whether any of the handled signals is waiting to be acted on.
bool anyPending();

// Stops the process as the default SIGTSTP does, and returns once it is
// continued. A process group without a job-control shell is not stopped at all.
void stopForShell();

// Ends the process by `signo` with its default action, as if the handler had
// never been installed (status 128 + signo for the shell).
[[noreturn]] void endBySignal(int signo);

}  // namespace hostSignals
}  // namespace lm
