#pragma once

// Whole-screen expectations that read like the screen: a row as its text and,
// under it, one letter per cell that names the cell's colours by a legend of
// the test's own. Every row given is compared at once:
//
//   const test::Legend legend{{'c', {color::brown, color::blue}}, {'w', {color::white, color::blue}}};
//   EXPECT_TRUE(test::screenShows(console.screen(), legend, {
//       {24, "A quote from Ann Author",
//            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc"},
//   }));

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devices/Colors.h"
#include "devices/ScreenGrid.h"

namespace lm::test {

// A cell's colours as the console takes them: a foreground of 16 + n is
// colour n blinking.
struct Look {
  int foreground = color::white;
  int background = color::black;
};

// The letter that stands for each look; a look not in it shows as '?'.
using Legend = std::vector<std::pair<char, Look>>;

struct RowShown {
  int row = 1;
  std::string text;   // code page 437, blank-filled to the screen's width
  std::string looks;  // a legend letter a cell; the last one holds to the end of the row
};

// Empty when every row shows as given; otherwise each row that does not, as
// it should be and as it is.
std::string screenDifferences(const ScreenGrid& screen, const Legend& legend,
                              const std::vector<RowShown>& rows);

// The whole grid as UTF-8 glyphs, a line a row, for a failure message.
std::string screenText(const ScreenGrid& screen);

// The same as an assertion, whose failure shows those rows as they are.
inline ::testing::AssertionResult screenShows(const ScreenGrid& screen, const Legend& legend,
                                              const std::vector<RowShown>& rows) {
  const std::string differences = screenDifferences(screen, legend, rows);
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences;
}

}  // namespace lm::test
