#pragma once

#include <stdexcept>

namespace lm {

// The program cannot run on this terminal: standard input or output is not a
// terminal, TERM names no usable terminfo entry, or the terminal cannot
// address its cursor. Thrown before anything has been drawn.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lm
