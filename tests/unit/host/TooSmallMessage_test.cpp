#include "host/TooSmallMessage.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// However small the terminal, down to 20x5, the request fits it and names
// both sizes whole; wider terminals get fewer lines.
TEST(TooSmallMessage, FitsTheTerminalAndNamesBothSizes) {
  const struct {
    int cols;
    int rows;
    std::size_t lines;
  } cases[] = {{20, 5, 4}, {21, 5, 4}, {30, 10, 3}, {40, 24, 2}, {60, 20, 2}, {79, 25, 1}, {80, 24, 1}};
  for (const auto& c : cases) {
    const std::string now = std::to_string(c.cols) + "x" + std::to_string(c.rows);
    SCOPED_TRACE(now);
    const auto lines = tooSmallMessage(c.cols, c.rows, 80, 25);
    EXPECT_EQ(lines.size(), c.lines);
    std::string joined;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.cols)) << line;
      joined += line + " ";
    }
    EXPECT_EQ(joined, "Please enlarge the terminal to at least 80x25 (it is " + now + " now). ");
  }
}

TEST(TooSmallMessage, OnATinyTerminalKeepsToItsSize) {
  for (const auto& [cols, rows] : {std::pair{5, 2}, std::pair{1, 1}, std::pair{12, 3}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const auto lines = tooSmallMessage(cols, rows, 80, 25);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(rows));
    for (const auto& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(cols));
  }
}

}  // namespace
}  // namespace lm
