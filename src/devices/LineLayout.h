#pragma once

// The layout rules that the screen and the printer share, on a line of `width`
// columns of which `used` are taken already (the next character goes to
// column used + 1).

#include <cstddef>

namespace lm {

// A text longer than the rest of the line starts on a new line, unless the
// line is still empty.
constexpr bool startsNewLine(std::size_t length, int used, int width) {
  return used > 0 && length > static_cast<std::size_t>(width - used);
}

// How to reach a column by sending blanks.
struct ColumnMove {
  bool lineEndFirst = false;  // the column lies left of the position
  int blanks = 0;             // then this many blanks
};

// The move to `column`, taken modulo `width` beyond it, a column below 1 as 1.
// Standing on the column already sends nothing.
constexpr ColumnMove columnMove(int column, int used, int width) {
  if (column > width) column %= width;
  if (column < 1) column = 1;
  if (column - 1 < used) return {true, column - 1};
  return {false, column - 1 - used};
}

}  // namespace lm
