#include "screens/InstructionsScreen.h"

#include <gtest/gtest.h>

#include "support/FakeDevices.h"
#include "support/Quotes.h"
#include "support/ScreenRows.h"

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

class InstructionsScreenTest : public ::testing::Test, protected test::FakeDevices {
 protected:
  InstructionsScreenTest() { console.bindFunctionKey(1, "Q"); }

  std::optional<GameMode> choose(std::string_view keys) {
    terminal.type(keys);
    return showInstructions(devices);
  }
};

TEST_F(InstructionsScreenTest, ShowsTheHeaderAndEveryLineOfTheRules) {
  EXPECT_THROW(showInstructions(devices), test::OutOfKeys);
  const ScreenGrid& screen = console.screen();
  // w: white on blue, the screen's colours; c, g, r: the title in cyan, the
  // date in green, the exit key in red; H: "highlighted" as a right letter
  // shows, bright white on black; k: "white" as a wrong one, white on black;
  // E: the E and H of the choice, bright white on blue.
  const test::Legend legend{{'w', {color::white, color::blue}},        {'c', {color::cyan, color::blue}},
                            {'g', {color::green, color::blue}},        {'r', {color::red, color::blue}},
                            {'H', {color::brightWhite, color::black}}, {'k', {color::white, color::black}},
                            {'E', {color::brightWhite, color::blue}}};
  std::vector<test::RowShown> rows{
      {1, std::string(33, ' ') + "Lettermosaic", std::string(33, 'w') + std::string(12, 'c') + "w"},
      {2, std::string(34, ' ') + "03-05-1998", std::string(34, 'w') + std::string(10, 'g') + "w"},
      {3, "", "w"},
  };
  for (int i = 0; i < 20; ++i) rows.push_back({4 + i, kRules[i], "w"});
  auto row = [&rows](int n) -> test::RowShown& { return rows[static_cast<std::size_t>(n - 1)]; };
  row(8).looks = std::string(32, 'w') + std::string(11, 'H') + "w";
  row(9).looks = std::string(64, 'w') + std::string(5, 'k') + "w";
  row(23).looks = std::string(17, 'w') + "E" + std::string(14, 'w') + "Ew";
  rows.push_back({24, "", "w"});
  rows.push_back({25, "ESC to exit", std::string(11, 'r') + "w"});
  EXPECT_TRUE(test::screenShows(screen, legend, rows));
  // Lines 5 and 8 fill their rows to column 80.
  EXPECT_EQ(std::string(kRules[4]).size(), 80U);
  EXPECT_EQ(std::string(kRules[7]).size(), 80U);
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
  cleared.fillRows(1, 25, Cell{' ', color::white, color::black});
  EXPECT_EQ(console.screen(), cleared);
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
}

}  // namespace
}  // namespace lm
