#pragma once

// Optional terminfo strings of the current terminal. Kept apart because
// <term.h> defines a macro for every capability name (lines, columns, bell...).

#include <string>

namespace lm::terminfo {

// The capability's string, empty when the terminal has none. Padding
// ("$<5>") is left out: these strings are written, never sent through tputs.
std::string text(const char* capName);

// The capability's string with its one numeric parameter filled in, empty when
// the terminal has none.
std::string withNumber(const char* capName, int value);

// Writes a sequence straight to the terminal. Call it only when curses has
// nothing of its own waiting (after a refresh): putp would not do, it goes
// through stdio's stdout and its buffer.
void send(int terminalFd, const std::string& sequence);

}  // namespace lm::terminfo
