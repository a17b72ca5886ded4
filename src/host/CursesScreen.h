#pragma once

// One curses session on the user's terminal: started in the constructor and
// handed back in the destructor (modes, cursor, colours, palette), also when
// an exception unwinds; a crash hands back at least the modes (CrashRestore). It draws the console's model at
// the top left of the terminal and reads the host's keys. Only the host backend uses it; the rest of the
// program sees the Terminal interface.

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "devices/Console.h"
#include "devices/ScreenGrid.h"
#include "devices/Terminal.h"
#include "host/CellGlyph.h"
#include "host/CursesSession.h"
#include "host/KeyTranslation.h"
#include "host/TerminalColors.h"
#include "host/TerminalUnavailable.h"

namespace lm {

class CursesScreen {
 public:
  static constexpr int kRows = Console::kRows;
  static constexpr int kCols = Console::kCols;

  // termType null: the TERM of the environment.
  CursesScreen(std::FILE* input, std::FILE* output, const char* termType);
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Keeps the rows of the model that changed and gives curses only those; on
  // a terminal too small for the model only keeps them.
  void show(const ScreenGrid& grid, const RowMarks& changed, const CursorView& cursor);
  // Takes the terminal's size anew and repaints all of it.
  void resize();
  // Hands the terminal back, stops the process for the shell (Ctrl+Z), and on
  // return repaints everything.
  void suspend();
  void beep();

  // The next key curses has, translated; nullopt when it has none.
  std::optional<TranslatedKey> nextKey();
  void discardInput();

  // The terminal went away: nothing more is written to it, not even the
  // restoring sequences at the end; only its modes are put back.
  void markLost();
  bool lost() const { return session_.lost(); }
  int inputFd() const { return inputFd_; }
  bool tooSmall() const { return tooSmall_; }

 private:
  void setUpModes();
  void setUpColors();
  void setUpAlternateKeys();
  void setUpGlyphs();
  void drawCell(int row, int col, const Cell& cell);
  void drawRow(int row);
  void drawModel();
  void placeCursor();
  void showTooSmallMessage();
  TranslatedKey keyAfterEscape();
  void leave();
  std::string resetSequence() const;
  static const char* typeToStart(std::FILE* input, std::FILE* output, const char* termType);

  int inputFd_ = -1;
  int outputFd_ = -1;
  std::string type_;
  CursesSession session_;
  bool tooSmall_ = false;
  bool paletteChanged_ = false;
  ColorDepth depth_ = ColorDepth::None;
  std::array<CellGlyph, 256> glyphs_{};
  std::map<int, std::string> alternateNames_;  // key codes we defined, by terminfo-style name

  // The last model shown, for repainting after a resize or a suspend.
  ScreenGrid model_{kRows, kCols};
  CursorView cursor_;
  bool hasModel_ = false;

  bool cursorShapes_ = false;  // the terminal can set the cursor's shape
  int shownShape_ = 0;         // shape last set; 0 the terminal's own
  int shownVisibility_ = -1;
};

}  // namespace lm
