#pragma once

// Optional terminfo strings of the current terminal. Kept apart because
// <term.h> defines a macro for every capability name (lines, columns, bell...).

#include <string>

namespace lm::terminfo {

// The capability's string, empty when the terminal has none.
std::string text(const char* capName);

// The capability's string with its one numeric parameter filled in, empty when
// the terminal has none.
std::string withNumber(const char* capName, int value);

}  // namespace lm::terminfo
