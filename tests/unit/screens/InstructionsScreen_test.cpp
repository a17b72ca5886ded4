#include "screens/InstructionsScreen.h"

#include <gtest/gtest.h>

#include "support/FakeDevices.h"
#include "support/Quotes.h"

namespace lm {
namespace {

// Rows 4 to 23 of the screen, one line a row, as the player reads them.
const char* const kRules[] = {
    " Lettermosaic is a game in which you attempt to decipher a quote from a famous",
    " person.  The letters have all been replaced with numbers.  For example, the",
    " letter B might be shown as the number 53.  In that case, all number 53s in the",
    " quote will be the letter B.  If you type the correct letter in the correct",
    " location, it will be displayed highlighted.  Typing the wrong letter will cause",
    " the computer to BEEP and the letter will be displayed in plain white.",
    "",
    " The number of keys you press will be counted and, once you have figured out the",
    " quote, you will be given a score based on how long the quote is and how many",
    " keys you had to press in order to decipher it.",
    "",
    " You need not type the letters in any particular order.  Use the cursor keys to",
    " move around the screen as you wish.",
    "",
    " In an easy game, you only have to figure out the letter which goes with each",
    " number once.  The computer will then fill in all of the same letters for you.",
    " In the hard game, you will have to keep track of what letters go with what",
    " number; the computer will not help you at all.",
    "",
    " Want to play an Easy game or a Hard game? ",
};

std::string padded(const std::string& text) { return test::blankFilled(text, 80); }

class InstructionsScreenTest : public ::testing::Test, protected test::FakeDevices {
 protected:
  InstructionsScreenTest() { console.bindFunctionKey(1, "Q"); }

  std::optional<GameMode> choose(std::string_view keys) {
    terminal.type(keys);
    return showInstructions(devices);
  }

  // The colours of the cells (row, from) to (row, to).
  void expectColours(int row, int from, int to, int fg, int bg) {
    for (int col = from; col <= to; ++col) {
      EXPECT_EQ(console.screen().at(row, col).fg, fg) << "(" << row << ", " << col << ")";
      EXPECT_EQ(console.screen().at(row, col).bg, bg) << "(" << row << ", " << col << ")";
    }
  }
};

TEST_F(InstructionsScreenTest, ShowsTheHeaderAndEveryLineOfTheRules) {
  EXPECT_THROW(showInstructions(devices), test::OutOfKeys);
  const ScreenGrid& screen = console.screen();
  EXPECT_EQ(screen.rowBytes(1), padded(std::string(33, ' ') + "Lettermosaic"));
  EXPECT_EQ(screen.rowBytes(2), padded(std::string(34, ' ') + "03-05-1998"));
  EXPECT_EQ(screen.rowBytes(3), padded(""));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(screen.rowBytes(4 + i), padded(kRules[i]));
  }
  EXPECT_EQ(std::string(kRules[4]).size(), 80U);
  EXPECT_EQ(std::string(kRules[7]).size(), 80U);
  EXPECT_EQ(screen.rowBytes(24), padded(""));
  EXPECT_EQ(screen.rowBytes(25), padded("ESC to exit"));

  expectColours(1, 34, 45, 3, 1);
  expectColours(2, 35, 44, 2, 1);
  expectColours(25, 1, 11, 4, 1);
  expectColours(25, 12, 80, 7, 1);
  expectColours(4, 1, 80, 7, 1);
  // Line 5: "highlighted" bright white on black, the rest white on blue.
  expectColours(8, 1, 32, 7, 1);
  expectColours(8, 33, 43, 15, 0);
  expectColours(8, 44, 80, 7, 1);
  // Line 6: "white" white on black.
  expectColours(9, 1, 64, 7, 1);
  expectColours(9, 65, 69, 7, 0);
  expectColours(9, 70, 80, 7, 1);
  // Line 20: the E and H of the choice bright white on blue.
  expectColours(23, 1, 17, 7, 1);
  expectColours(23, 18, 18, 15, 1);
  expectColours(23, 19, 32, 7, 1);
  expectColours(23, 33, 33, 15, 1);
  expectColours(23, 34, 80, 7, 1);
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 0);
}

TEST_F(InstructionsScreenTest, TakesEOrHInEitherCaseAndIgnoresTheRestQuietly) {
  struct Case {
    const char* keys;
    GameMode mode;
    int keysLeft;
  };
  const Case cases[] = {
      {"E", GameMode::Easy, 0},
      {"e", GameMode::Easy, 0},
      {"H", GameMode::Hard, 0},
      {"hE", GameMode::Hard, 1},
      {"<F1>Q<Left><F2>x<Enter>1 e", GameMode::Easy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(choose(c.keys), c.mode);
    EXPECT_EQ(terminal.keysLeft(), c.keysLeft);
    while (terminal.keysLeft() > 0) console.pollKey();
  }
  EXPECT_EQ(terminal.beeps(), 0);
  // The screen stays up: the board clears it.
  EXPECT_EQ(console.screen().textAt(25, 1, 11), "ESC to exit");
}

TEST_F(InstructionsScreenTest, EscClearsTheScreenInWhiteOnBlack) {
  EXPECT_EQ(choose("x<Esc>e"), std::nullopt);
  EXPECT_EQ(terminal.keysLeft(), 1);
  ScreenGrid cleared(25, 80);
  cleared.fillRows(1, 25, Cell{' ', 7, 0});
  EXPECT_EQ(console.screen(), cleared);
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
}

}  // namespace
}  // namespace lm
