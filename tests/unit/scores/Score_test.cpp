#include "scores/Score.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/ScoreModel.h"

namespace lm {
namespace {

TEST(ComputeScore, GivesTheWorkedFigures) {
  for (const test::ScoreCase& c : test::kWorkedFigures) {
    SCOPED_TRACE(std::to_string(c.numerator) + " in " + std::to_string(c.keys) + " keys");
    EXPECT_EQ(computeScore(c.numerator, c.keys), static_cast<float>(c.score));
    EXPECT_EQ(test::modelScore(c.numerator, c.keys), c.score);  // the model agrees with them too
  }
}

TEST(ComputeScore, AgreesWithTheExactModelOverThePlayedRange) {
  EXPECT_EQ(test::firstDifferenceFromModel(computeScore), std::nullopt);
}

// Where long double is the 80-bit format, the hardware's own two roundings
// are a third opinion.
TEST(ComputeScore, AgreesWithTheX87WhereThereIsOne) {
  if (std::numeric_limits<long double>::digits != 64)
    GTEST_SKIP() << "long double has no 64-bit significand here";
  const auto x87 = [](int numerator, int keys) {
    volatile long double quotient = static_cast<long double>(numerator) / keys;  // stored: rounded once
    volatile long double product = quotient * 1000.0L;
    return static_cast<float>(static_cast<long long>(product));
  };
  EXPECT_EQ(test::firstDifferenceFromModel(x87), std::nullopt);
}

}  // namespace
}  // namespace lm
