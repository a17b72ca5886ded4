#include "host/CursesSession.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

#include "host/EscapedText.h"
#include "host/TerminalUnavailable.h"

namespace lm {

CursesSession::CursesSession(const char* type, std::FILE* output, std::FILE* input)
    : outputFd_(fileno(output)) {
  // curses sets its modes on the output's terminal.
  tcgetattr(outputFd_, &shellModes_);
  screen_ = newterm(type, output, input);
  if (screen_ == nullptr) {
    throw TerminalUnavailable("cannot use a terminal of type \"" + escapedLine(type) +
                              "\" (no terminfo entry)");
  }
  set_term(screen_);
}

CursesSession::~CursesSession() {
  set_term(screen_);
  if (lost_) {
    tcsetattr(outputFd_, TCSANOW, &shellModes_);
  } else if (!left_) {
    endwin();
  }
  delscreen(screen_);
}

void CursesSession::leave() {
  if (left_ || lost_) return;
  endwin();
  left_ = true;
}

}  // namespace lm
