#pragma once

// Runs the score-table driver (or a command around it) in a scratch
// directory and checks what it left.

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace lm::test {

struct Outcome {
  int status = -1;  // the exit status; 128 + N for a signal N
  std::string output;
};

// `command` through the shell, stdout and stderr together, killed after 20
// seconds at most.
inline Outcome runCommand(const std::string& command) {
  Outcome outcome;
  FILE* pipe = ::popen(("timeout -s KILL 20 " + command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char chunk[512];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
    outcome.output.append(chunk, got);
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

inline std::string driver() { return LM_SCORE_DRIVER; }

// setpriv to the user nobody when the tests run as root, who passes every
// permission check; nothing otherwise.
inline std::string asUnprivileged() {
  return ::geteuid() == 0 ? std::string(LM_SETPRIV) + " --reuid=65534 --regid=65534 --clear-groups " : "";
}

}  // namespace lm::test
