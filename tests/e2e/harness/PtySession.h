#pragma once

// Runs a program in a pseudo-terminal of a given size, as a player's terminal
// would: keys go in as the bytes a terminal sends, and everything the program
// writes is fed into a VtScreen. Every wait has a deadline and ends as soon as
// its condition holds; nothing sleeps for a fixed time.

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VtScreen.h"

namespace lm::e2e {

using namespace std::chrono_literals;

struct SessionOptions {
  int rows = 25;
  int cols = 80;
  std::string term = "xterm-256color";
  // Empty: a fresh temporary directory, removed with the session.
  std::filesystem::path workDir;
  // Set in the program's environment on top of ours (TERM and a UTF-8 locale
  // are set already; LINES and COLUMNS are removed).
  std::vector<std::pair<std::string, std::string>> env;
  // Arguments after the program's name.
  std::vector<std::string> args;
};

struct ExitStatus {
  int raw = 0;  // as waitpid gives it
  rusage usage{};

  bool exited() const;
  int code() const;  // valid when exited()
  bool signaled() const;
  int signal() const;  // valid when signaled()
  std::string describe() const;
};

class PtySession {
 public:
  PtySession(const std::string& program, SessionOptions options = {});
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes bytes to the terminal as typed keys.
  void send(std::string_view bytes);

  // Feeds output into the screen until `done` holds; false at the deadline.
  bool waitUntil(const std::function<bool(const VtScreen&)>& done, std::chrono::milliseconds limit = 10s);
  bool waitForText(std::string_view utf8, std::chrono::milliseconds limit = 10s);
  // Feeds output until none has come for `quiet` (or `limit` has passed).
  void settle(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds limit = 10s);
  // Waits up to `limit` for output, then takes all that has come; 0 bytes when
  // none came in time (or the terminal is closed).
  std::size_t readSome(std::chrono::milliseconds limit);

  // Resizes the terminal: the window size of the pty (the program gets
  // SIGWINCH) and the emulated screen.
  void resize(int rows, int cols);
  // Closes our side of the terminal, as when a terminal window is closed.
  void closeTerminal();
  void sendSignal(int signo);

  // Waits for the program to end, reading its output meanwhile; nullopt if it
  // still runs at the deadline.
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds limit = 10s);

  // The terminal's modes as the program left them, also after it has ended
  // (the pty's two sides share them); nullopt once closeTerminal was called.
  std::optional<termios> modes() const;

  const VtScreen& screen() const { return screen_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& workDir() const { return workDir_; }
  // How many bytes the program has written so far, the bytes themselves, and
  // when the last ones came.
  std::size_t bytesReceived() const { return bytesReceived_; }
  const std::string& output() const { return output_; }
  std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }

 private:
  // Reads what has arrived within `timeout`; false when nothing did.
  bool pump(std::chrono::milliseconds timeout);

  VtScreen screen_;
  std::filesystem::path workDir_;
  bool ownsWorkDir_ = false;
  int master_ = -1;
  int modesFd_ = -1;  // our side once more, for modes() after the reads have stopped
  int pidFd_ = -1;
  pid_t pid_ = -1;
  std::optional<ExitStatus> exit_;
  std::size_t bytesReceived_ = 0;
  std::string output_;
  std::chrono::steady_clock::time_point lastOutputAt_{};
};

}  // namespace lm::e2e
