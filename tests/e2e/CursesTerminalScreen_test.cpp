// The curses backend in-process on a pseudo-terminal, its output read back
// through a terminal emulator: glyphs, colours, blinking and the cursor as a
// real terminal shows them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <functional>
#include <optional>

#include "VtScreen.h"
#include "devices/Cp437.h"
#include "host/CursesTerminal.h"
#include "host/TerminalColors.h"

namespace lm::e2e {
namespace {

// A CursesTerminal whose terminal is a pty read into a VtScreen.
class TerminalOnPty {
 public:
  TerminalOnPty(const char* term, const char* locale) : screen_(25, 80) {
    previousLocale_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, locale) == nullptr) throw std::runtime_error("no locale");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    input_ = fdopen(dup(slave_), "r");
    output_ = fdopen(dup(slave_), "w");
    terminal_.emplace(TerminalStreams{input_, output_, term});
  }
  ~TerminalOnPty() {
    terminal_.reset();
    std::fclose(input_);
    std::fclose(output_);
    close(slave_);
    close(master_);
    std::setlocale(LC_ALL, previousLocale_.c_str());
  }
  TerminalOnPty(const TerminalOnPty&) = delete;
  TerminalOnPty& operator=(const TerminalOnPty&) = delete;

  CursesTerminal& terminal() { return *terminal_; }
  const VtScreen& screen() const { return screen_; }

  // Reads the backend's output until `done` holds (or a generous deadline).
  bool waitUntil(const std::function<bool(const VtScreen&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done(screen_)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 50) <= 0) continue;
      char buffer[8192];
      ssize_t count;
      while ((count = read(master_, buffer, sizeof buffer)) > 0) {
        screen_.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
      }
    }
    return true;
  }

 private:
  std::string previousLocale_;
  VtScreen screen_;
  int master_ = -1;
  int slave_ = -1;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  std::optional<CursesTerminal> terminal_;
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
  pty.terminal().present(everyByte(), CursorView{});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cell(10, 10).ch == U'╔'; }))
      << pty.screen().dump();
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
  pty.terminal().present(everyByte(), CursorView{});
  // ╔ through the line-drawing set shows as the single-line corner.
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cell(10, 10).ch == U'┌'; }))
      << pty.screen().dump();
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
  pty.terminal().present(grid, CursorView{});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cell(25, 80).ch == U'!'; }))
      << pty.screen().dump();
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
  pty.terminal().present(grid, CursorView{});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cell(3, 3).ch == U'C'; }))
      << pty.screen().dump();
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
  pty.terminal().present(grid, CursorView{{5, 10}, true, false});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.cursorVisible() && s.cursor() == Pos{5, 10}; }));
  EXPECT_EQ(pty.screen().cursorShape(), 2);  // underline: overwrite mode

  pty.terminal().present(grid, CursorView{{5, 11}, true, true});
  ASSERT_TRUE(pty.waitUntil([](const VtScreen& s) {
    return s.cursorShape() == 1 && s.cursor() == Pos{5, 11};
  }));

  pty.terminal().present(grid, CursorView{{5, 11}, false, false});
  EXPECT_TRUE(pty.waitUntil([](const VtScreen& s) { return !s.cursorVisible(); }));
}

TEST(CursesTerminalScreen, TheBellRings) {
  TerminalOnPty pty("xterm-256color", "C.UTF-8");
  pty.terminal().beep();
  EXPECT_TRUE(pty.waitUntil([](const VtScreen& s) { return s.bells() == 1; }));
}

}  // namespace
}  // namespace lm::e2e
