#pragma once

// The signals the program cares about, by what they do to it:
// - Ending: every signal whose default ends the process and that can come
//   from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
//   SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT and the real-time
//   signals). The handler only records it; the terminal acts on it at its safe
//   points (key reads and waits) and the game's long loops at every turn
//   (checkForStop), so that the game unwinds, the terminal is restored on the
//   way out, and main ends the program by that signal.
// - Control: SIGTSTP, SIGCONT and SIGWINCH, recorded the same way.
// - Write failures: SIGPIPE and SIGXFSZ, which the program's own writes raise
//   (a print command that has died, a file size limit). They are caught and do
//   nothing, so the write fails (EPIPE, EFBIG) with its device's or file's
//   message. A handler rather than SIG_IGN: a program started later gets the
//   default action back when it executes.
// - Crashes: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS and SIGTRAP run
//   the terminal's crash restore and end the process groups of the programs
//   the game runs (both async-signal-safe), and then die by the signal
//   (through the handler that was there before, if any).
// Handlers are installed before curses starts: curses then leaves SIGINT,
// SIGTERM, SIGTSTP and SIGWINCH to us instead of installing its own, which
// would end the program without running destructors.

#include <csignal>
#include <vector>

namespace lm {

// A signal that ends the program, thrown from a safe point and caught in main,
// which restores the terminal (by unwinding) and then ends by the signal.
// terminalLost: the terminal went away, so nothing more may be written to it.
struct HostSignal {
  int signo = 0;
  bool terminalLost = false;
};

namespace hostSignals {

// Installs the handlers of every kind above; restore() puts the earlier ones back.
void install();
void restore();

// The ending signals, in the order the kinds above list them.
std::vector<int> endingSignals();

// The ending and control signals, for blocking them around a check-then-wait.
sigset_t handledSet();

// The first ending signal that arrived, or 0.
int endingSignal();

// Each of these reports whether the signal arrived since the last call.
bool takeSuspend();
bool takeContinue();
bool takeResize();

// Whether any ending or control signal is waiting to be acted on.
bool anyPending();

// Stops the process as the default SIGTSTP does, and returns once it is
// continued. A process group without a job-control shell is not stopped at all.
void stopForShell();

// Ends the process by `signo` with its default action, as if the handler had
// never been installed (status 128 + signo for the shell).
[[noreturn]] void endBySignal(int signo);

}  // namespace hostSignals
}  // namespace lm
