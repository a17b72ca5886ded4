#pragma once

// Runs a program in a pseudo-terminal of a given size, as a player's terminal
// would: a TerminalWindow whose program is a child of the test. The child is
// killed and reaped when the session goes, also when a test fails half-way.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchDirectory.h"
#include "support/TerminalWindow.h"

namespace lm::e2e {

using test::ExitStatus;

struct SessionOptions {
  int rows = 25;
  int cols = 80;
  std::string term = "xterm-256color";
  // Empty: a fresh temporary directory, removed with the session.
  std::filesystem::path workDir;
  // Set in the program's environment on top of ours (TERM, a UTF-8 locale,
  // and HOME and XDG_DATA_HOME in the session's scratch home are set already;
  // LINES, COLUMNS and LETTERMOSAIC_DIR are removed).
  std::vector<std::pair<std::string, std::string>> env;
  // Removed from the program's environment.
  std::vector<std::string> unset;
  // Arguments after the program's name.
  std::vector<std::string> args;
};

class PtySession : public TerminalWindow {
 public:
  explicit PtySession(const std::string& program, SessionOptions options = {});

  void sendSignal(int signo) const { child_.sendSignal(signo); }
  // Waits for the program to end, reading its output meanwhile; nullopt if it
  // still runs at the deadline.
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds limit = 10s);

  pid_t pid() const { return child_.pid(); }
  const std::filesystem::path& workDir() const { return workDir_; }
  // The scratch home of the program, removed with the session.
  const std::filesystem::path& home() const { return home_.path(); }

 private:
  test::ScratchDirectory home_;
  std::optional<test::ScratchDirectory> ownDir_;
  std::filesystem::path workDir_;
  test::ChildProcess child_;  // last: the program ends before its directory goes
};

}  // namespace lm::e2e
