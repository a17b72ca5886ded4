#include "host/PipedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>

#include "host/ChildGroups.h"
#include "host/HostSignals.h"

namespace lm {
namespace {

using std::chrono::steady_clock;

// Between two looks at the process while it runs: short enough that the end
// of a job is noticed at once, long enough to cost nothing.
constexpr int kTickMs = 10;

std::system_error systemError(const char* what) { return {errno, std::generic_category(), what}; }

int msUntil(PipedProgram::Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kTickMs));
}

// write(2) on a pipe whose reader has gone raises SIGPIPE, which would end the
// game; with the signal held, the write fails with EPIPE instead, and a
// SIGPIPE it left pending is taken away again.
ssize_t writeHoldingSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  sigset_t pending;
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  const int writeErrno = errno;
  if (written < 0 && writeErrno == EPIPE && !wasPending) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &now) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = writeErrno;
  return written;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void runChild(pid_t parent, int input, int output, int errors, const char* program,
                           char* const* argv, std::string_view cannotRun) {
  // A group of its own, so that all it starts can be ended with it. (The
  // parent sets it too: whichever comes first, the group exists at once.)
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  // The game's own signal setup (a held mask, ignored signals) must not reach
  // the program: exec keeps both.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signo = 1; signo < NSIG; ++signo) sigaction(signo, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0) _exit(127);
  close_range(3, ~0U, 0);
  execv(program, argv);
  [[maybe_unused]] const ssize_t ignored = ::write(2, cannotRun.data(), cannotRun.size());
  _exit(127);
}

}  // namespace

PipedProgram::PipedProgram(const std::string& program, const std::vector<std::string>& args) {
  int inputPipe[2];
  int errorPipe[2];
  if (pipe2(inputPipe, O_CLOEXEC) != 0) throw systemError("pipe");
  FileDescriptor childInput(inputPipe[0]);
  input_.reset(inputPipe[1]);
  if (pipe2(errorPipe, O_CLOEXEC) != 0) throw systemError("pipe");
  errors_.reset(errorPipe[0]);
  FileDescriptor childErrors(errorPipe[1]);
  FileDescriptor nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (!nowhere.valid()) throw systemError("/dev/null");

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::string cannotRun = (args.empty() ? program : args[0]) + ": cannot run " + program + "\n";

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw systemError("fork");
  if (pid_ == 0) {
    runChild(parent, childInput.get(), nowhere.get(), childErrors.get(), program.c_str(), argv.data(),
             cannotRun);
  }
  setpgid(pid_, pid_);
  childGroups::remember(pid_);
  fcntl(input_.get(), F_SETFL, O_NONBLOCK);
  fcntl(errors_.get(), F_SETFL, O_NONBLOCK);
}

PipedProgram::~PipedProgram() { kill(); }

void PipedProgram::readErrors() {
  if (!errors_.valid()) return;
  char chunk[512];
  for (;;) {
    const ssize_t got = ::read(errors_.get(), chunk, sizeof chunk);
    if (got > 0) {
      errorText_.append(chunk, static_cast<std::size_t>(got));
      // A chatty program must not grow the game: only the end is kept.
      if (errorText_.size() > kErrorTextKept) errorText_.erase(0, errorText_.size() - kErrorTextKept);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      // The end of the text, or nothing more for now.
      if (got == 0) errors_.reset();
      return;
    }
  }
}

bool PipedProgram::ended(bool block) {
  if (status_) return true;
  siginfo_t info{};
  for (;;) {
    info.si_pid = 0;
    const int got = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG));
    if (got == 0 && info.si_pid == pid_) break;
    if (got == 0) return false;
    if (errno == EINTR) continue;
    // Reaped elsewhere: nothing is left to wait for, and its numbers may
    // already belong to another process.
    status_ = W_EXITCODE(127, 0);
    reaped_ = true;
    childGroups::forget(pid_);
    return true;
  }
  status_ = info.si_code == CLD_EXITED ? W_EXITCODE(info.si_status, 0)
                                       : info.si_status | (info.si_code == CLD_DUMPED ? WCOREFLAG : 0);
  readErrors();
  return true;
}

PipedProgram::Wait PipedProgram::write(std::string_view bytes, Deadline deadline) {
  while (!bytes.empty()) {
    if (!input_.valid()) return Wait::Closed;
    const ssize_t written = writeHoldingSigpipe(input_.get(), bytes);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return Wait::Closed;
    if (hostSignals::endingSignal() != 0) return Wait::Interrupted;
    if (steady_clock::now() >= deadline) return Wait::Overdue;
    pollfd fds[2] = {{input_.get(), POLLOUT, 0}, {errors_.get(), POLLIN, 0}};
    if (poll(fds, errors_.valid() ? 2 : 1, msUntil(deadline)) > 0 && fds[1].revents != 0) readErrors();
  }
  return Wait::Done;
}

PipedProgram::Wait PipedProgram::finish(Deadline deadline) {
  input_.reset();
  for (;;) {
    readErrors();
    if (ended(false)) return Wait::Done;
    if (hostSignals::endingSignal() != 0) return Wait::Interrupted;
    if (steady_clock::now() >= deadline) return Wait::Overdue;
    pollfd errorsReady{errors_.get(), POLLIN, 0};
    poll(&errorsReady, errors_.valid() ? 1 : 0, msUntil(deadline));
  }
}

void PipedProgram::kill() noexcept {
  input_.reset();
  if (pid_ <= 0 || reaped_) return;
  // The program is still ours, running or not yet reaped, so both numbers
  // are still its own: the group's, and its own should the group not exist.
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  ended(true);
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  childGroups::forget(pid_);
}

std::string describeEnd(std::string_view name, int waitStatus) {
  std::string line(name);
  if (WIFSIGNALED(waitStatus)) return line + " was killed by signal " + std::to_string(WTERMSIG(waitStatus));
  return line + " exited with status " + std::to_string(WEXITSTATUS(waitStatus));
}

}  // namespace lm
