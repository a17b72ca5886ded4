#pragma once

// The tables the score-table tests start from.

#include <string>

#include "support/ScoreRecords.h"

namespace lm::test {

inline constexpr const char* kTableDate = "12-22-2026";

// Ten entries P1 950 ... P10 500.
inline std::string ladder() { return joined(ladderEntries()); }

// The ladder after "Zed 975" on kTableDate is placed: first, P10 gone.
inline std::string ladderWithZed() { return ladderWith(1, scoreRecord("Zed", 975, kTableDate)); }

}  // namespace lm::test
