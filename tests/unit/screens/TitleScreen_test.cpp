#include "screens/TitleScreen.h"

#include <gtest/gtest.h>

#include "support/BlankFilled.h"
#include "support/FakeTerminal.h"
#include "support/ScreenRows.h"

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
  // w: white on black, the frame and the blanks; g: the name in green;
  // b and c: brown and cyan.
  const test::Legend legend{{'w', {color::white, color::black}},
                            {'g', {color::green, color::black}},
                            {'b', {color::brown, color::black}},
                            {'c', {color::cyan, color::black}}};
  const std::string margin(24, ' ');
  auto framed = [&margin](std::string_view inside) {
    return margin + "\xBA" + test::blankFilled(inside, 28) + "\xBA";
  };
  std::vector<test::RowShown> rows{
      {1, "", "w"},
      {2, margin + "\xC9" + std::string(28, '\xCD') + "\xBB", "w"},
      {3, framed(""), "w"},
      {4, framed("        Lettermosaic"), std::string(33, 'w') + std::string(12, 'g') + "w"},
      {5, framed("        Version 1.0"), std::string(33, 'w') + std::string(11, 'g') + "w"},
      {6, framed("             by"), std::string(38, 'w') + "bbw"},
      {7, framed("       The Lettermosaic"), std::string(32, 'w') + "bbbb" + std::string(12, 'c') + "w"},
      {8, framed("       developers"), std::string(32, 'w') + std::string(10, 'b') + "w"},
      {9, framed(""), "w"},
      {10, framed(""), "w"},
      {11, margin + "\xC8" + std::string(28, '\xCD') + "\xBC", "w"},
  };
  for (int row = 12; row <= 24; ++row) rows.push_back({row, "", "w"});
  rows.push_back({25, std::string(28, ' ') + "Press any key to begin",
                  std::string(28, 'w') + std::string(22, 'b') + "w"});
  EXPECT_TRUE(test::screenShows(screen, legend, rows));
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
    black.fillRows(1, 25, Cell{' ', color::black, color::black});
    EXPECT_EQ(console.screen(), black);
    EXPECT_EQ(console.foreground(), 0);
    EXPECT_EQ(console.background(), 0);
  }
  EXPECT_EQ(terminal.beeps(), 0);
}

}  // namespace
}  // namespace lm
