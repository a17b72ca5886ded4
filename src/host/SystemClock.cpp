#include "host/SystemClock.h"

#include <ctime>

namespace lm {
namespace {

struct LocalNow {
  std::tm calendar{};
  long nanoseconds = 0;
};

LocalNow localNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalNow local;
  localtime_r(&now.tv_sec, &local.calendar);
  local.nanoseconds = now.tv_nsec;
  return local;
}

}  // namespace

float SystemClock::secondsSinceMidnight() {
  const LocalNow now = localNow();
  // A leap second reads as second 59: the day has 86400 seconds here.
  const int seconds = now.calendar.tm_sec > 59 ? 59 : now.calendar.tm_sec;
  return secondsFromTimeOfDay(now.calendar.tm_hour, now.calendar.tm_min, seconds,
                              static_cast<int>(now.nanoseconds / 10'000'000));
}

std::string SystemClock::dateText() {
  const LocalNow now = localNow();
  return dateFromCalendar(now.calendar.tm_year + 1900, now.calendar.tm_mon + 1, now.calendar.tm_mday);
}

}  // namespace lm
