// The curses backend in-process on a pseudo-terminal, its output read back
// through a terminal emulator: glyphs, colours, blinking and the cursor as a
// real terminal shows them.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "devices/Cp437.h"
#include "host/CursesTerminal.h"
#include "host/TerminalColors.h"
#include "support/CursesOnPty.h"
#include "support/ScopedLocale.h"
#include "support/ScreenWaits.h"
#include "support/TerminalWindow.h"

namespace lm::e2e {
namespace {

// The backend in this process, its terminal a window whose screen a terminal
// emulator shows.
class TerminalOnPty : public TerminalWindow {
 public:
  TerminalOnPty(const char* term, const char* locale) : TerminalWindow(25, 80), locale_(locale) {
    if (!locale_.ok()) throw std::runtime_error(std::string("no locale ") + locale);
    backend_.emplace(pty(), term);
  }

  CursesTerminal& terminal() { return backend_->terminal(); }
  // Shows the grid with the rows `changed` marked; every row when none are given.
  void show(const ScreenGrid& grid, CursorView cursor = {}, RowMarks changed = everyRow()) {
    terminal().show(grid, changed, cursor);
  }
  static RowMarks everyRow() {
    RowMarks marks;
    marks.markRows(1, 25);
    return marks;
  }

 private:
  test::ScopedLocale locale_;
  std::optional<test::CursesOnPty> backend_;  // started under the locale, ended before it goes
};

// Bytes 0-255 in reading order from (1, 1), then the title frame's corner.
ScreenGrid everyByte() {
  ScreenGrid grid(25, 80);
  for (int byte = 0; byte < 256; ++byte)
    grid.at(1 + byte / 80, 1 + byte % 80).ch = static_cast<std::uint8_t>(byte);
  grid.at(10, 10).ch = 0xC9;
  return grid;
}

TEST(CursesTerminalScreen, EveryByteShowsItsGlyphAndNoneActsAsAControl) {
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  pty.show(everyByte());
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(10, 10).ch == U'╔'; }));
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(pty.screen().cell(1 + byte / 80, 1 + byte % 80).ch,
              cp437Glyph(static_cast<std::uint8_t>(byte)));
  }
  // Nothing was pushed down or across by a line feed, tab or cursor move.
  EXPECT_EQ(pty.screen().rowText(5), std::string(80, ' '));
}

TEST(CursesTerminalScreen, WithoutUnicodeBoxesAreTheTerminalsLineDrawing) {
  TerminalOnPty pty("xterm-256color", "C");
  pty.show(everyByte());
  // ╔ through the line-drawing set shows as the single-line corner.
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(10, 10).ch == U'┌'; }));
  EXPECT_EQ(pty.screen().cell(1, 0x1B + 1).ch, U'<');
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char32_t shown = pty.screen().cell(1 + byte / 80, 1 + byte % 80).ch;
    EXPECT_TRUE(shown >= 0x20 && shown != 0x7F);
  }
}

TEST(CursesTerminalScreen, PcColoursAndBlinkingShowAsTheTerminalsColours) {
  struct Case {
    int fg;
    int bg;
    bool blink;
  };
  const Case cases[] = {{7, 0, false}, {6, 1, false}, {4, 1, false},  {3, 1, false}, {15, 0, false},
                        {2, 0, true},  {0, 7, false}, {14, 4, false}, {9, 6, false}};
  ScreenGrid grid(25, 80);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    grid.at(3, static_cast<int>(1 + i)) = Cell{'X', static_cast<std::uint8_t>(cases[i].fg),
                                               static_cast<std::uint8_t>(cases[i].bg), cases[i].blink};
  }
  grid.at(25, 80).ch = '!';  // the last cell, which curses answers with ERR
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  pty.show(grid);
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(25, 80).ch == U'!'; }));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::to_string(cases[i].fg) + " on " + std::to_string(cases[i].bg));
    const VtCell cell = pty.screen().cell(3, static_cast<int>(1 + i));
    EXPECT_EQ(cell.ch, U'X');
    // Light grey on black is curses' default pair: the terminal's own default colours.
    if (cases[i].fg == 7 && cases[i].bg == 0) continue;
    EXPECT_EQ(cell.fg, cursesColor(cases[i].fg));
    EXPECT_EQ(cell.bg, cursesColor(cases[i].bg));
    EXPECT_EQ(cell.blink, cases[i].blink);
  }
}

// With only eight colours (screen, the Linux console) bright foregrounds are
// the dark ones in bold.
TEST(CursesTerminalScreen, EightColourTerminalsShowBrightAsBold) {
  ScreenGrid grid(25, 80);
  grid.at(3, 1) = Cell{'A', 15, 0, false};
  grid.at(3, 2) = Cell{'B', 6, 1, false};
  grid.at(3, 3) = Cell{'C', 14, 7, true};
  TerminalOnPty pty("screen", "C.UTF-8");
  pty.show(grid);
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(3, 3).ch == U'C'; }));
  const VtCell a = pty.screen().cell(3, 1);
  EXPECT_TRUE(a.bold);
  EXPECT_TRUE(a.fg == -1 || a.fg == 7);  // grey on black is the default pair
  const VtCell b = pty.screen().cell(3, 2);
  EXPECT_FALSE(b.bold);
  EXPECT_EQ(b.fg, 3);
  EXPECT_EQ(b.bg, 4);
  const VtCell c = pty.screen().cell(3, 3);
  EXPECT_TRUE(c.bold && c.blink);
  EXPECT_EQ(c.fg, 3);
  EXPECT_EQ(c.bg, 7);
}

TEST(CursesTerminalScreen, TheCursorShowsOnlyInLineInputShapedByTheMode) {
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  ScreenGrid grid(25, 80);
  pty.show(grid, CursorView{{5, 10}, true, false});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cursorVisible() && s.cursor() == Pos{5, 10}; }));
  EXPECT_EQ(pty.screen().cursorShape(), 2);  // underline: overwrite mode

  pty.show(grid, CursorView{{5, 11}, true, true});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) {
    return s.cursorShape() == 1 && s.cursor() == Pos{5, 11};
  }));

  pty.show(grid, CursorView{{5, 11}, false, false});
  EXPECT_TRUE(pty.waitUntil([](const VtScreen& s) { return !s.cursorVisible(); }));
}

// Curses is given only the rows marked as changed: a change elsewhere, which
// the console would have marked, does not reach the terminal.
TEST(CursesTerminalScreen, OnlyTheRowsMarkedAsChangedAreDrawn) {
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  ScreenGrid grid(25, 80);
  grid.at(3, 1).ch = 'A';
  grid.at(7, 1).ch = 'B';
  pty.show(grid);
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(7, 1).ch == U'B'; }));

  grid.at(3, 1).ch = 'C';
  grid.at(7, 1).ch = 'D';
  RowMarks rowThree;
  rowThree.mark(3);
  pty.show(grid, {}, rowThree);
  grid.at(12, 1).ch = 'E';
  RowMarks rowTwelve;
  rowTwelve.mark(12);
  pty.show(grid, {}, rowTwelve);
  ASSERT_TRUE(comesUp(pty, [](const VtScreen& s) { return s.cell(12, 1).ch == U'E'; }));
  EXPECT_EQ(pty.screen().cell(3, 1).ch, U'C');
  EXPECT_EQ(pty.screen().cell(7, 1).ch, U'B');
}

TEST(CursesTerminalScreen, TheBellRings) {
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  pty.terminal().beep();
  EXPECT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.bells() == 1; }));
}

}  // namespace
}  // namespace lm::e2e
