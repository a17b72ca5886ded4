#include "devices/RandomSource.h"

#include <gtest/gtest.h>

#include <set>

#include "support/FixedClock.h"

namespace lm {
namespace {

TEST(RandomSource, FollowsTheWorkedExample) {
  test::FixedClock clock(43200.5F);  // 12:00:00.50
  RandomSource random(clock);
  EXPECT_EQ(clockWord(43200.5F), 0x58F5);

  random.reseedFromClock();
  EXPECT_EQ(random.state(), 0x58F500U);
  EXPECT_FLOAT_EQ(random.next(), 13418435.0F / 16777216.0F);
  EXPECT_EQ(random.state(), 0xCCBFC3U);

  random.reseedFromClock();
  EXPECT_EQ(random.state(), 0x58F5C3U);  // the low byte carried over
  random.next();
  EXPECT_EQ(random.state(), 0xB7897AU);
  random.reseedFromClock();
  random.next();
  EXPECT_EQ(random.state(), 0x7F2655U);
  random.reseedFromClock();
  random.next();
  EXPECT_EQ(random.state(), 0xE452C4U);
}

TEST(RandomSource, ResultIsTheStateOverTwoToTheTwentyFour) {
  test::FixedClock clock(43200.5F);
  RandomSource random(clock);
  random.reseedFromClock();
  const float result = random.next();
  EXPECT_EQ(result, static_cast<float>(random.state()) / 16777216.0F);  // exact, not approximate
  EXPECT_LT(result, 1.0F);
}

TEST(RandomSource, ClockWordsOfMidnightAndOneSecond) {
  EXPECT_EQ(clockWord(0.0F), 0);
  EXPECT_EQ(clockWord(1.0F), 0x3FF0);

  test::FixedClock midnight(0.0F);
  RandomSource random(midnight);
  random.reseedFromClock();
  EXPECT_EQ(random.state(), 0U);
  EXPECT_EQ(random.next(), 12820163.0F / 16777216.0F);
}

TEST(RandomSource, DrawsInOneTickDifferUntilTheLowByteCycleCloses) {
  test::FixedClock clock(37800.55F);
  RandomSource random(clock);
  std::set<float> results;
  std::set<unsigned> lowBytes;
  float first = 0;
  for (int draw = 0; draw < 256; ++draw) {
    random.reseedFromClock();
    const float result = random.next();
    if (draw == 0) first = result;
    results.insert(result);
    lowBytes.insert(random.state() & 0xFF);
  }
  EXPECT_EQ(results.size(), 256U);
  EXPECT_EQ(lowBytes.size(), 256U);
  random.reseedFromClock();
  EXPECT_EQ(random.next(), first);  // draw 257 repeats draw 1
}

TEST(RandomSource, StartStateHasALowByteOfZero) {
  test::FixedClock clock;
  RandomSource random(clock, 0x1234FF);
  EXPECT_EQ(random.state() & 0xFF, 0U);
}

TEST(Clock, SecondsSinceMidnightHaveHundredths) {
  EXPECT_EQ(secondsFromTimeOfDay(10, 30, 0, 55), 37800.55078125F);
  EXPECT_EQ(secondsFromTimeOfDay(12, 0, 0, 50), 43200.5F);
  EXPECT_EQ(secondsFromTimeOfDay(0, 0, 0, 0), 0.0F);
  EXPECT_EQ(secondsFromTimeOfDay(23, 59, 59, 99), 86399.99F);
}

TEST(Clock, DateTextIsMonthDayYear) {
  EXPECT_EQ(dateFromCalendar(1998, 3, 5), "03-05-1998");
  EXPECT_EQ(dateFromCalendar(2026, 12, 22), "12-22-2026");
  EXPECT_EQ(dateFromCalendar(2026, 12, 22).size(), 10U);
  // Ten characters for any clock: a year is cut to 0000-9999.
  EXPECT_EQ(dateFromCalendar(10000, 1, 1), "01-01-9999");
  EXPECT_EQ(dateFromCalendar(2147483647, 12, 31), "12-31-9999");
  EXPECT_EQ(dateFromCalendar(-1, 3, 5), "03-05-0000");
  EXPECT_EQ(dateFromCalendar(-2147483647 - 1, 1, 1), "01-01-0000");
}

}  // namespace
}  // namespace lm
