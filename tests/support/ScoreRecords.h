#pragma once

// The bytes of score table files, built the way the game writes them, for
// tests that set a table up or check one afterwards.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/BlankFilled.h"

namespace lm::test {

inline constexpr std::size_t kScoreRecord = 66;

// The four bytes of a single, least significant first.
inline std::string singleBytes(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

// One record as the game writes it: the name cut or blank-filled to 50, the
// score and two blanks, the date cut or blank-filled to 10.
inline std::string scoreRecord(std::string_view name, float score, std::string_view date = "01-02-1997") {
  return blankFilled(name, 50) + singleBytes(score) + "  " + blankFilled(date, 10);
}

// An entry that was never written (zero bytes) as the game writes it back.
inline std::string emptyRecordWritten() {
  return std::string(50, '\0') + singleBytes(0) + "  " + std::string(10, '\0');
}

// The reset entry: 25 dashes, the score 0, 10 dashes.
inline std::string resetRecord() { return scoreRecord(std::string(25, '-'), 0, std::string(10, '-')); }

template <typename... Records>
std::string records(const Records&... parts) {
  return (std::string() + ... + parts);
}

inline std::string repeated(const std::string& record, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += record;
  return out;
}

// Ten entries P1 950, P2 900, ... P10 500, a record each.
inline std::vector<std::string> ladderEntries() {
  std::vector<std::string> entries;
  for (int n = 1; n <= 10; ++n) {
    entries.push_back(scoreRecord("P" + std::to_string(n), static_cast<float>(1000 - 50 * n)));
  }
  return entries;
}

inline std::string joined(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const auto& entry : entries) bytes += entry;
  return bytes;
}

// The ladder with `record` in `place` and the old tenth gone.
inline std::string ladderWith(int place, const std::string& record) {
  std::vector<std::string> entries = ladderEntries();
  entries.insert(entries.begin() + (place - 1), record);
  entries.pop_back();
  return joined(entries);
}

}  // namespace lm::test
