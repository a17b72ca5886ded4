#include "devices/NumberFormat.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(NumberFormat, LaysOutNumbersInTheirField) {
  struct Case {
    double value;
    NumberFormat format;
    const char* expected;
  };
  // One case a line.
  // clang-format off
  const Case cases[] = {
      {5, NumberFormat::TwoDigits, " 5"},
      {42, NumberFormat::TwoDigits, "42"},
      {0, NumberFormat::TwoDigits, " 0"},
      {100, NumberFormat::TwoDigits, "%100"},
      {0, NumberFormat::ThreeDigits, "  0"},
      {25, NumberFormat::ThreeDigits, " 25"},
      {999, NumberFormat::ThreeDigits, "999"},
      {1000, NumberFormat::ThreeDigits, "%1000"},
      {0, NumberFormat::Thousands, "    0"},
      {950, NumberFormat::Thousands, "  950"},
      {1000, NumberFormat::Thousands, "1,000"},
      {9999, NumberFormat::Thousands, "9,999"},
      {10000, NumberFormat::Thousands, "%10,000"},
      {1234567, NumberFormat::Thousands, "%1,234,567"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatNumber(c.value, c.format), c.expected);
  }
}

}  // namespace
}  // namespace lm
