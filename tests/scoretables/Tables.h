#pragma once

// The tables the score-table tests start from.

#include <string>

#include "support/ScoreRecords.h"

namespace lm::test {

inline constexpr const char* kTableDate = "12-22-2026";

// Ten entries P1 950 ... P10 500.
inline std::string ladder() {
  std::string bytes;
  for (int n = 1; n <= 10; ++n)
    bytes += scoreRecord("P" + std::to_string(n), static_cast<float>(1000 - 50 * n));
  return bytes;
}

// The ladder after "Zed 975" on kTableDate is placed: first, P10 gone.
inline std::string ladderWithZed() {
  return scoreRecord("Zed", 975, kTableDate) + ladder().substr(0, std::size_t{9} * kScoreRecord);
}

}  // namespace lm::test
