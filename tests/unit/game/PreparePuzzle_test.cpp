#include "game/PreparePuzzle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/BuiltinLibrary.h"
#include "game/QuoteLibrary.h"
#include "support/FixedClock.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

// A game started in an empty directory is playable at once: the quote comes
// from the built-in library, and every cell is a letter with a letter code.
TEST(PreparePuzzle, InAnEmptyDirectoryEveryGameIsPlayableFromTheBuiltInLibrary) {
  test::ScratchDirectory dir;
  test::WorkingDirectory cwd{dir.path()};
  test::FixedClock clock{37800.55F};
  RandomSource random{clock};
  Puzzle puzzle;
  const std::string_view builtin = builtinLibrary();
  std::set<std::string> quotes;
  for (int game = 0; game < 30; ++game) {
    SCOPED_TRACE(game);
    clock.set(clock.secondsSinceMidnight() + 0.06F);
    preparePuzzle(random, puzzle);

    std::string bytes;
    for (int line = 1; line <= 5; ++line) bytes += puzzle.quote.lines[line];
    bytes += puzzle.quote.author;
    ASSERT_EQ(bytes.size(), 160U);
    bool fromBuiltin = false;
    for (std::size_t at = 0; at + 160 <= builtin.size() && !fromBuiltin; at += 160) {
      fromBuiltin = builtin.substr(at, 160) == bytes;
    }
    EXPECT_TRUE(fromBuiltin);
    quotes.insert(bytes);

    ASSERT_GE(puzzle.cellCount, 1);
    EXPECT_EQ(puzzle.cellCount, puzzle.letterTotal);
    for (int n = 1; n <= puzzle.cellCount; ++n) {
      const LetterCell& cell = puzzle.cells[n];
      const int position = 26 * (cell.row - 3) / 5 + (cell.column + 1) / 3;
      EXPECT_TRUE(isLetterCode(puzzle.grid[position])) << "cell " << n;
    }
  }
  EXPECT_GT(quotes.size(), 20U);
  // The game created the library it looked for, empty, and left it so.
  ASSERT_TRUE(std::filesystem::exists(dir / kQuoteLibraryName));
  EXPECT_EQ(std::filesystem::file_size(dir / kQuoteLibraryName), 0U);
}

}  // namespace
}  // namespace lm
