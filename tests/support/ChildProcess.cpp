#include "support/ChildProcess.h"

#include <grp.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "devices/FatalError.h"
#include "support/Deadline.h"
#include "support/Pipe.h"

namespace lm::test {

bool ExitStatus::exited() const { return WIFEXITED(raw); }
int ExitStatus::code() const { return WEXITSTATUS(raw); }
bool ExitStatus::signaled() const { return WIFSIGNALED(raw); }
int ExitStatus::signal() const { return WTERMSIG(raw); }

std::string ExitStatus::describe() const {
  if (exited()) return "exit status " + std::to_string(code());
  if (signaled()) return std::string("killed by signal ") + strsignal(signal());
  return "raw status " + std::to_string(raw);
}

ChildProcess ChildProcess::fork(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    try {
      body();
    } catch (...) {
    }
    ::_exit(127);  // no test teardown, no exit handlers of the parent's
  }
  ChildProcess child;
  child.pid_ = pid;
  child.pidFd_.reset(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidFd_(std::move(other.pidFd_)),
      status_(std::exchange(other.status_, std::nullopt)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    kill();
    pid_ = std::exchange(other.pid_, -1);
    pidFd_ = std::move(other.pidFd_);
    status_ = std::exchange(other.status_, std::nullopt);
  }
  return *this;
}

void ChildProcess::sendSignal(int signo) const {
  if (running()) ::kill(pid_, signo);
}

std::optional<ExitStatus> ChildProcess::poll() {
  if (!running()) return status_;
  ExitStatus status;
  const pid_t done = ::wait4(pid_, &status.raw, WNOHANG, &status.usage);
  if (done == pid_) {
    status_ = status;
  } else if (done < 0 && errno == ECHILD) {
    status_ = ExitStatus{};  // reaped elsewhere: never signal the number again
  }
  return status_;
}

std::optional<ExitStatus> ChildProcess::waitFor(std::chrono::milliseconds limit) {
  const Deadline deadline(limit);
  for (;;) {
    if (auto status = poll()) return status;
    if (deadline.passed()) return std::nullopt;
    pollfd end{pidFd_.get(), POLLIN, 0};
    // Without a pidfd the end is noticed by looking again soon.
    ::poll(&end, 1, pidFd_.valid() ? deadline.msLeft() : std::min(deadline.msLeft(), 10));
  }
}

void ChildProcess::kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  ExitStatus status;
  while (::wait4(pid_, &status.raw, 0, &status.usage) < 0 && errno == EINTR) {
  }
  status_ = status;
}

namespace {

bool dropPrivileges() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
         ::setresuid(65534, 65534, 65534) == 0;
}

std::string resultOf(const std::function<std::string()>& body) {
  try {
    return body();
  } catch (const FatalError& failure) {
    return std::string("FatalError: ") + failure.what();
  } catch (const std::exception& other) {
    return std::string("exception: ") + other.what();
  }
}

}  // namespace

std::string runInChild(const std::function<std::string()>& body, ChildOptions options) {
  Pipe channel = openPipe();
  ChildProcess child = ChildProcess::fork([&] {
    channel.readEnd.reset();
    ::alarm(options.timeoutSeconds);
    std::string result;
    if (options.unprivileged && ::geteuid() == 0 && !dropPrivileges()) {
      result = std::string("cannot drop privileges: ") + std::strerror(errno);
    } else {
      result = resultOf(body);
    }
    writeAll(channel.writeEnd, result);
    ::_exit(0);
  });
  channel.writeEnd.reset();
  // The child's alarm ends a hang; the margin covers a slow start.
  const auto limit = std::chrono::seconds(options.timeoutSeconds) + std::chrono::seconds(10);
  std::string result = readUntilClosed(channel.readEnd, limit);
  const auto status = child.waitFor(std::chrono::seconds(10));
  if (!status) return "child did not end";
  if (status->signaled()) return "child killed by signal " + std::to_string(status->signal());
  return result;
}

}  // namespace lm::test
