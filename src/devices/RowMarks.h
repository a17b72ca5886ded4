#pragma once

#include <cassert>
#include <cstdint>

namespace lm {

// The rows of a screen that changed since it was last shown, 1-based like
// the screen, at most 64.
class RowMarks {
 public:
  static constexpr int kMaxRows = 64;

  void mark(int row) { bits_ |= bit(row); }
  void markRows(int first, int last) {
    for (int row = first; row <= last; ++row) mark(row);
  }
  bool marked(int row) const { return (bits_ & bit(row)) != 0; }
  void clear() { bits_ = 0; }
  bool operator==(const RowMarks&) const = default;

 private:
  static std::uint64_t bit(int row) {
    assert(row >= 1 && row <= kMaxRows);
    return std::uint64_t{1} << (row - 1);
  }

  std::uint64_t bits_ = 0;
};

}  // namespace lm
