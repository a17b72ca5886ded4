#pragma once

// The curses backend in the test process, on the program's side of a
// pseudo-terminal, with streams of its own that close after it has ended.
// Header-only: lettermosaic_test_support stays free of curses, and only the
// tests that link the backend include this.

#include "host/CursesTerminal.h"
#include "support/PseudoTerminal.h"

namespace lm::test {

class CursesOnPty {
 public:
  CursesOnPty(const PseudoTerminal& pty, const char* termType)
      : input_(pty.openProgramStream("r")),
        output_(pty.openProgramStream("w")),
        terminal_(TerminalStreams{input_.get(), output_.get(), termType}) {}

  CursesTerminal& terminal() { return terminal_; }

 private:
  StdioStream input_;
  StdioStream output_;
  CursesTerminal terminal_;  // last: it restores the terminal before its streams close
};

}  // namespace lm::test
