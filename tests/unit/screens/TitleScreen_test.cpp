#include "screens/TitleScreen.h"

#include <gtest/gtest.h>

#include "support/FakeTerminal.h"

namespace lm {
namespace {

class TitleScreenTest : public ::testing::Test {
 protected:
  TitleScreenTest() { console.bindFunctionKey(1, "Q"); }

  // The screen as it waits for its key.
  const ScreenGrid& waitingScreen() {
    EXPECT_THROW(showTitleScreen(console), test::OutOfKeys);
    return console.screen();
  }

  test::FakeTerminal terminal;
  Console console{terminal};
};

TEST_F(TitleScreenTest, DrawsTheDoubleFrameAndItsTextsOnBlack) {
  const ScreenGrid& screen = waitingScreen();
  const std::string horizontal(28, '\xCD');
  EXPECT_EQ(screen.textAt(2, 25, 30), "\xC9" + horizontal + "\xBB");
  EXPECT_EQ(screen.textAt(11, 25, 30), "\xC8" + horizontal + "\xBC");
  for (int row = 3; row <= 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.at(row, 25), (Cell{0xBA, 7, 0}));
    EXPECT_EQ(screen.at(row, 54), (Cell{0xBA, 7, 0}));
  }
  EXPECT_EQ(screen.at(2, 25), (Cell{0xC9, 7, 0}));

  struct Text {
    int row;
    int col;
    std::string text;
    int fg;
  };
  const Text texts[] = {
      {4, 34, "Lettermosaic", 2},
      {5, 34, "Version 1.0", 2},
      {6, 39, "by", 6},
      {25, 29, "Press any key to begin", 6},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(screen.textAt(t.row, t.col, static_cast<int>(t.text.size())), t.text);
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i) {
      EXPECT_EQ(screen.at(t.row, t.col + i),
                (Cell{screen.at(t.row, t.col + i).ch, static_cast<std::uint8_t>(t.fg), 0}));
    }
  }
  // The credits inside the frame use brown and cyan, and nothing else is lit.
  bool brown = false;
  bool cyan = false;
  for (int row = 7; row <= 9; ++row) {
    for (int col = 26; col <= 53; ++col) {
      const Cell& cell = screen.at(row, col);
      EXPECT_EQ(cell.bg, 0);
      if (cell.ch == ' ') continue;
      EXPECT_GE(col, 33) << "(" << row << ", " << col << ")";
      brown = brown || cell.fg == 6;
      cyan = cyan || cell.fg == 3;
      EXPECT_TRUE(cell.fg == 6 || cell.fg == 3) << "(" << row << ", " << col << ")";
    }
  }
  EXPECT_TRUE(brown && cyan);
  EXPECT_EQ(console.cursor(), (Pos{23, 1}));
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 0);
}

TEST_F(TitleScreenTest, AnyKeyEndsItAndIsDropped) {
  for (const char* key : {"x", "<Esc>", "<F1>", "<Left>", "<Enter>", "Q"}) {
    SCOPED_TRACE(key);
    console.setColor(color::white, color::blue);
    terminal.type(key);
    terminal.type("e");
    showTitleScreen(console);
    EXPECT_EQ(terminal.keysLeft(), 1);
    EXPECT_EQ(console.pollKey(), Key('e'));
    ScreenGrid black(25, 80);
    black.fillRows(1, 25, Cell{' ', 0, 0});
    EXPECT_EQ(console.screen(), black);
    EXPECT_EQ(console.foreground(), 0);
    EXPECT_EQ(console.background(), 0);
  }
  EXPECT_EQ(terminal.beeps(), 0);
}

}  // namespace
}  // namespace lm
