#pragma once

// curses' hold on one terminal (its SCREEN), owned: started by the
// constructor, handed back and freed by the destructor on every way out,
// also when the constructor of its owner throws.

#include <termios.h>

#include <cstdio>

struct screen;  // curses' SCREEN

namespace lm {

class CursesSession {
 public:
  // Starts curses on the streams for a terminal of `type`, saving the
  // terminal's modes first. Throws TerminalUnavailable when terminfo has no
  // entry for the type.
  CursesSession(const char* type, std::FILE* output, std::FILE* input);
  // Hands the terminal back (endwin) unless it is left or lost already.
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  // Hands the terminal back for now; the next refresh takes it again.
  void leave();
  void resume() { left_ = false; }
  // The terminal has gone: nothing more is written to it; at the end only its
  // modes are put back.
  void abandon() { lost_ = true; }
  bool lost() const { return lost_; }

  // The modes from before curses changed them.
  const termios& shellModes() const { return shellModes_; }
  int outputFd() const { return outputFd_; }

 private:
  screen* screen_ = nullptr;
  int outputFd_ = -1;
  termios shellModes_{};
  bool left_ = false;
  bool lost_ = false;
};

}  // namespace lm
