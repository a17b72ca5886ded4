#pragma once

// Child processes of a test. A ChildProcess owns its pid: when it goes, a
// child that still runs is killed and reaped, also when a failed assertion
// leaves the test early, so that no test leaves a process behind. The pid is
// signalled only until the child is reaped, never after, when the number may
// belong to another process.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "devices/FileDescriptor.h"

namespace lm::test {

// How a child ended, as wait4 reports it.
struct ExitStatus {
  int raw = 0;
  rusage usage{};

  bool exited() const;
  int code() const;  // valid when exited()
  bool signaled() const;
  int signal() const;  // valid when signaled()
  std::string describe() const;
};

class ChildProcess {
 public:
  ChildProcess() = default;
  // Forks a child that runs `body`; the body ends by exec or _exit, and a
  // body that returns or throws ends the child with status 127. Everything
  // the child needs is built before the call: after a fork only
  // async-signal-safe calls are sound.
  static ChildProcess fork(const std::function<void()>& body);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill(); }

  pid_t pid() const { return pid_; }
  // Until the child is reaped.
  bool running() const { return pid_ > 0 && !status_; }
  // Does nothing once the child is reaped.
  void sendSignal(int signo) const;

  // The status once the child has ended (reaping it); nullopt while it runs.
  std::optional<ExitStatus> poll();
  // Waits up to `limit` for the child to end.
  std::optional<ExitStatus> waitFor(std::chrono::milliseconds limit);
  // Readable once the child has ended, for a poll together with other
  // descriptors; -1 where the kernel has no pidfd.
  int endFd() const { return pidFd_.get(); }

  // Kills and reaps the child if it still runs.
  void kill();

 private:
  pid_t pid_ = -1;
  FileDescriptor pidFd_;
  std::optional<ExitStatus> status_;
};

struct ChildOptions {
  // Run as the user and group nobody (65534) when the tests run as root, who
  // would pass every permission check.
  bool unprivileged = false;
  // The child is killed after this many seconds: a hang fails the test.
  unsigned timeoutSeconds = 10;
};

// Runs a piece of a test in a forked child, for what must not touch the test
// process: lowered limits, dropped privileges, a call that might hang. Gives
// the text `body` returns in the child; "FatalError: <message>" when it throws
// one, or what went wrong with the child.
std::string runInChild(const std::function<std::string()>& body, ChildOptions options = {});

}  // namespace lm::test
