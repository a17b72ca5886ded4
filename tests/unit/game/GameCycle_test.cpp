#include "game/GameCycle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FakeDevices.h"
#include "support/Quotes.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

// The cycle over a library of one quote, "Hi", whose cells are H and i. Which
// keys each step takes shows which steps ran: a title shown twice, or an
// instructions screen skipped, leaves the script's keys to the wrong step and
// the run ends out of keys instead of by ESC.
class GameCycleTest : public ::testing::Test, protected test::FakeDevices {
 protected:
  GameCycleTest() { dir.write("mosai.dat", test::quoteRecord({"Hi"}, "Tester")); }

  int run(std::string_view keys) {
    terminal.type(keys);
    return runGameCycle(devices);
  }

  test::ScratchDirectory dir;
  test::WorkingDirectory cwd{dir.path()};
};

TEST_F(GameCycleTest, EscOnTheFirstInstructionsEndsTheProgram) {
  EXPECT_EQ(run("x<Esc>"), 0);
  EXPECT_EQ(console.screen().at(1, 1), (Cell{' ', color::white, color::black, false}));
  EXPECT_EQ(console.screen().rowBytes(25), std::string(80, ' '));
  EXPECT_EQ(terminal.keysLeft(), 0);
}

// Ways through the cycle, each from fresh score tables, ending by ESC on the
// instructions screen with every key taken.
TEST_F(GameCycleTest, EveryWayThroughEndsByEscOnTheInstructions) {
  const struct {
    const char* what;
    const char* keys;
  } cases[] = {
      // F1 ends the title like any key, is ignored on the instructions screen
      // and reads as "Q" in play, where it does not count as a key.
      {"F1 is bound to Q", "<F1><F1>e<F1>Q<Esc>y<Esc>"},
      {"a confirmed quit shows the instructions again but not the title", "xe<Esc>y<Esc>"},
      // Solved after the refusal; the name, the answer N and the next game's instructions.
      {"a refused quit goes on with the same game", "xe<Esc>nhi<Enter>n<Esc>"},
      // "I" is right on the i only in the hard game: the second game is hard.
      {"the mode is chosen again after a quit", "xe<Esc>yhHI<Enter>n<Esc>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir / "mosai.esc");
    std::filesystem::remove(dir / "mosai.hsc");
    EXPECT_EQ(run(c.keys), 0);
    EXPECT_EQ(terminal.keysLeft(), 0);
  }
}

// A solved game goes through its score table and the after-game question: Y
// goes on with the same mode at once, N shows the instructions again.
TEST_F(GameCycleTest, ASolvedGameLeadsToTheNextGame) {
  EXPECT_EQ(run("xehi<Enter>y"
                "hi<Enter>n"
                "hHI<Enter>n"
                "<Esc>"),
            0);
  EXPECT_EQ(terminal.keysLeft(), 0);
  EXPECT_EQ(std::filesystem::file_size(dir / "mosai.esc"), 660U);  // the two easy games
  EXPECT_EQ(dir.read("mosai.esc").substr(66, 15), "Mystery Decoder");
  EXPECT_EQ(std::filesystem::file_size(dir / "mosai.hsc"), 660U);
}

// The two tables are independent: a game never opens the other mode's file,
// which would create it.
TEST_F(GameCycleTest, EachModeTouchesOnlyItsOwnTable) {
  EXPECT_EQ(run("xehi<Enter>n<Esc>"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "mosai.esc"));
  EXPECT_FALSE(std::filesystem::exists(dir / "mosai.hsc"));

  std::filesystem::remove(dir / "mosai.esc");
  EXPECT_EQ(run("xhhi<Enter>n<Esc>"), 0);  // a new run, from its title
  EXPECT_TRUE(std::filesystem::exists(dir / "mosai.hsc"));
  EXPECT_FALSE(std::filesystem::exists(dir / "mosai.esc"));
}

TEST_F(GameCycleTest, AnUnsolvedGameKeepsWaitingForKeys) {
  EXPECT_THROW(run("xeHI"), test::OutOfKeys);  // capital I is wrong on the i in the easy game
}

TEST_F(GameCycleTest, ALibraryFailureUnwindsToTheCaller) {
  std::filesystem::remove(dir / "mosai.dat");
  std::filesystem::create_directory(dir / "mosai.dat");
  try {
    run("x");
    FAIL() << "no failure";
  } catch (const FatalError& failure) {
    EXPECT_STREQ(failure.what(), "Path/File access error");
  }
  EXPECT_EQ(terminal.keysLeft(), 0);  // the title took its key before the draw failed
}

}  // namespace
}  // namespace lm
