#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace lm {

// A screen position, 1-based like the screen: row 1 is the top, column 1 the left.
struct Pos {
  int row = 1;
  int col = 1;
  bool operator==(const Pos&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pos& pos) {
  return out << "(" << pos.row << ", " << pos.col << ")";
}

// One character cell: a code page 437 byte and its attribute.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15
  std::uint8_t bg = 0;  // 0-7
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "{ch " << int{cell.ch} << ", fg " << int{cell.fg} << ", bg " << int{cell.bg}
             << (cell.blink ? ", blink}" : "}");
}

// A grid of cells as a plain value: tests compare whole screens or rows.
class ScreenGrid {
 public:
  ScreenGrid(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }

  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

  // Every cell of the rows first..last becomes `blank`.
  void fillRows(int first, int last, const Cell& blank);
  // Rows first..last move up by one; row `last` becomes `blank`.
  void scrollUp(int first, int last, const Cell& blank);
  // Row `row` of `from`, a grid of the same size, becomes this grid's row.
  void copyRow(const ScreenGrid& from, int row);

  // The characters of one row as code page 437 bytes, code 0 as a blank.
  std::string rowBytes(int row) const;
  // The characters of `count` cells from (row, col) on, as above.
  std::string textAt(int row, int col, int count) const;

  bool operator==(const ScreenGrid&) const = default;

 private:
  std::size_t index(int row, int col) const;

  int rows_;
  int cols_;
  std::vector<Cell> cells_;
};

}  // namespace lm
