#pragma once

// The real terminal: the console's model drawn with curses on the user's
// terminal, and its keys turned into key values.
//
// - Starting it starts curses; destroying it restores the terminal (modes,
//   cursor, colours, palette), also while an exception unwinds.
// - The key reads and waits are the safe points where signals are acted on:
//   an ending signal (HostSignals.h) throws HostSignal, here and in the game's
//   long loops through the stop check; SIGWINCH repaints (or asks for a
//   larger terminal); SIGTSTP and Ctrl+Z suspend; SIGCONT repaints.
// - A terminal that goes away (hang-up, read errors) throws HostSignal with
//   SIGHUP and terminalLost; nothing more is written to it, and only its
//   modes are put back.
// - Waiting costs no CPU: waitForInput sleeps in ppoll until input or a signal.

#include <cstdio>
#include <deque>
#include <memory>

#include "devices/Terminal.h"
#include "host/HostSignals.h"
#include "host/TerminalUnavailable.h"

namespace lm {

class CursesScreen;

// Where the terminal is: both streams must be the same terminal device.
struct TerminalStreams {
  std::FILE* input = stdin;
  std::FILE* output = stdout;
  const char* termType = nullptr;  // null: the environment's TERM
};

class CursesTerminal : public Terminal {
 public:
  // Throws TerminalUnavailable when the program cannot run on the streams.
  explicit CursesTerminal(TerminalStreams streams = {});
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void show(const ScreenGrid& screen, const RowMarks& changed, const CursorView& cursor) override;
  Key readKey() override;
  void waitForInput() override;
  void beep() override;
  void pause(int milliseconds) override;
  void discardTypeAhead() override;

 private:
  // Throws HostSignal when an ending signal has come; also the game's stop check.
  void actOnEndingSignal();
  void actOnSignals();
  void readWaitingKeys();
  void checkInputAlive();
  [[noreturn]] void endForLostTerminal();

  std::unique_ptr<CursesScreen> screen_;
  std::deque<Key> keys_;  // read from curses, not yet taken by the game
  int idleWakeups_ = 0;   // input reported ready that gave no key, in a row
};

}  // namespace lm
