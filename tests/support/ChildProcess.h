#pragma once

// Runs a piece of a test in a forked child, for what must not touch the test
// process: lowered limits, dropped privileges, a call that might hang.

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "devices/FatalError.h"

namespace lm::test {

struct ChildOptions {
  // Run as the user and group nobody (65534) when the tests run as root, who
  // would pass every permission check.
  bool unprivileged = false;
  // The child is killed after this many seconds: a hang fails the test.
  unsigned timeoutSeconds = 10;
};

// The text `body` returns in the child; "FatalError: <message>" when it throws
// one, or what went wrong with the child.
inline std::string runInChild(const std::function<std::string()>& body, ChildOptions options = {}) {
  int channel[2];
  if (::pipe(channel) != 0) return std::string("pipe failed: ") + std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("fork failed: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(channel[0]);
    std::string result;
    ::alarm(options.timeoutSeconds);
    if (options.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0)) {
      result = std::string("cannot drop privileges: ") + std::strerror(errno);
    } else {
      try {
        result = body();
      } catch (const FatalError& failure) {
        result = std::string("FatalError: ") + failure.what();
      } catch (const std::exception& other) {
        result = std::string("exception: ") + other.what();
      }
    }
    for (std::size_t done = 0; done < result.size();) {
      const ssize_t put = ::write(channel[1], result.data() + done, result.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::_exit(0);  // no test teardown, no exit handlers of the parent's
  }
  ::close(channel[1]);
  std::string result;
  char chunk[512];
  for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

}  // namespace lm::test
