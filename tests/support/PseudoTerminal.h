#pragma once

// A pseudo-terminal: the terminal's side, where a test types keys and reads
// what is shown, and the program's side, which a child takes as its
// controlling terminal or a backend in the test process opens as stdio
// streams. Both descriptors are owned and closed on exec.

#include <termios.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devices/FileDescriptor.h"

namespace lm::test {

// A stdio stream that is closed when it goes.
struct StreamCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using StdioStream = std::unique_ptr<std::FILE, StreamCloser>;

class PseudoTerminal {
 public:
  PseudoTerminal(int rows, int cols);

  int terminalFd() const { return terminal_.get(); }
  int programFd() const { return program_.get(); }

  // Writes the bytes as typed keys, all of them, waiting while the terminal
  // is full. Throws when the terminal side is closed.
  void type(std::string_view bytes);
  // Waits up to `limit` for the program's output and takes all that has come;
  // empty when none came in time. Once every program-side descriptor is
  // closed (the program has ended) and all is read, the terminal side closes.
  std::string read(std::chrono::milliseconds limit);
  // The typed bytes that wait on the program's side, not yet read there.
  int typedAhead() const;
  // Typed bytes reach the program's side a moment after type() returns; this
  // waits up to `limit` until some wait there, false when none came.
  bool waitForTypedAhead(std::chrono::milliseconds limit) const;

  // Sets the window size (the program's foreground process group gets SIGWINCH).
  void resize(int rows, int cols);
  // As when the terminal window is closed: the program's side hangs up.
  void closeTerminalSide() {
    terminal_.reset();
    modes_.reset();
  }
  bool terminalSideOpen() const { return terminal_.valid(); }
  // After a child has its own copy of the program's side.
  void closeProgramSide() { program_.reset(); }

  // The terminal's modes as the program set or left them, also after it has
  // ended (both sides share them); nullopt once closeTerminalSide was called.
  std::optional<termios> modes() const;

  // The program's side as a stdio stream ("r" or "w") on a descriptor of its own.
  StdioStream openProgramStream(const char* mode) const;

 private:
  FileDescriptor terminal_;
  FileDescriptor program_;
  FileDescriptor modes_;  // the terminal's side once more, kept after the reads end
};

}  // namespace lm::test
