#include "host/SystemClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace lm {
namespace {

// TZ set while it lives, and what it was before afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* before = ::getenv("TZ")) previous_ = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;
  ~TimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// POSIX zone strings, so that no time zone database is needed.
TEST(SystemClock, ReadsLocalMonthDayYearAndTimeOfDay) {
  struct Case {
    const char* zone;
    timespec now;
    const char* date;
    float seconds;
  };
  const Case cases[] = {
      {"UTC0", {0, 0}, "01-01-1970", 0.0F},
      // 1998-03-05 15:30:00.55 UTC
      {"<-05>5", {889111800, 550'000'000}, "03-05-1998", 37800.55078125F},
      {"UTC0", {889111800, 550'000'000}, "03-05-1998", 55800.55078125F},
      // 1998-12-31 23:30:00 UTC is already the new year an hour east
      {"UTC0", {915147000, 0}, "12-31-1998", 84600.0F},
      {"<+01>-1", {915147000, 999'999'999}, "01-01-1999", 1800.99F},
      {"<-10>10", {915147000, 0}, "12-31-1998", 48600.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.now.tv_sec));
    const TimeZone zone(c.zone);
    EXPECT_EQ(dateTextAt(c.now.tv_sec), c.date);
    EXPECT_EQ(secondsSinceMidnightAt(c.now), c.seconds);
  }
}

TEST(SystemClock, TheDateStaysTenCharactersForAnyClock) {
  const TimeZone zone("UTC0");
  EXPECT_EQ(dateTextAt(253402300799), "12-31-9999");
  EXPECT_EQ(dateTextAt(253402300800), "01-01-9999");          // the year 10000
  EXPECT_EQ(dateTextAt(-62198841600).substr(6), "0000");      // the year -1
  EXPECT_EQ(dateTextAt(std::time_t{1} << 62), "12-31-9999");  // beyond the calendar
  EXPECT_EQ(dateTextAt(-(std::time_t{1} << 62)), "01-01-0000");
  for (const std::time_t t : {std::time_t{1} << 62, -(std::time_t{1} << 62)}) {
    const float seconds = secondsSinceMidnightAt({t, 0});
    EXPECT_GE(seconds, 0.0F);
    EXPECT_LT(seconds, 86400.0F);
  }
}

}  // namespace
}  // namespace lm
