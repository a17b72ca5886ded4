#pragma once

// The last way to hand the terminal back: from a crash's signal handler, where
// curses cannot be used. Everything it needs is saved beforehand, and run()
// does nothing but put the saved modes back and write the saved bytes, both
// async-signal-safe calls.

#include <termios.h>

#include <string_view>

namespace lm::crashRestore {

// Saves the terminal's descriptor, its modes from before the program changed
// them, and the bytes that undo what the program set up (cursor, colours,
// palette, keypad mode, alternate screen). Bytes beyond the room kept for them
// are dropped.
void arm(int terminalFd, const termios& shellModes, std::string_view resetBytes);

// The terminal has gone: the crash path puts the modes back and writes nothing.
void keepQuiet();

// The terminal has been restored the normal way: the crash path does nothing.
void disarm();

// Restores what was armed. Async-signal-safe.
void run() noexcept;

}  // namespace lm::crashRestore
