#include "devices/ScreenGrid.h"

#include <algorithm>
#include <cassert>

namespace lm {

ScreenGrid::ScreenGrid(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

std::size_t ScreenGrid::index(int row, int col) const {
  assert(row >= 1 && row <= rows_ && col >= 1 && col <= cols_);
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) +
         static_cast<std::size_t>(col - 1);
}

void ScreenGrid::fillRows(int first, int last, const Cell& blank) {
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(index(first, 1)),
            cells_.begin() + static_cast<std::ptrdiff_t>(index(last, cols_)) + 1, blank);
}

void ScreenGrid::scrollUp(int first, int last, const Cell& blank) {
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(index(first, 1));
  const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(index(last, cols_)) + 1;
  std::copy(begin + cols_, end, begin);
  std::fill(end - cols_, end, blank);
}

void ScreenGrid::copyRow(const ScreenGrid& from, int row) {
  assert(from.rows_ == rows_ && from.cols_ == cols_);
  const auto begin = from.cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
  std::copy(begin, begin + cols_, cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1)));
}

std::string ScreenGrid::textAt(int row, int col, int count) const {
  std::string text;
  for (int c = col; c < col + count && c <= cols_; ++c) {
    const std::uint8_t ch = at(row, c).ch;
    text += static_cast<char>(ch == 0 ? ' ' : ch);
  }
  return text;
}

std::string ScreenGrid::rowBytes(int row) const { return textAt(row, 1, cols_); }

}  // namespace lm
