#include "host/SystemClock.h"

#include <climits>

namespace lm {
namespace {

constexpr long kNanosecondsPerHundredth = 10'000'000;
constexpr std::time_t kSecondsPerDay = 86'400;

timespec realTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

}  // namespace

float secondsSinceMidnightAt(const timespec& now) {
  const auto hundredths = static_cast<int>(now.tv_nsec / kNanosecondsPerHundredth);
  std::tm local{};
  if (localtime_r(&now.tv_sec, &local) == nullptr) {
    // A year beyond what the calendar holds: the time of day as in UTC.
    const auto second = static_cast<int>((now.tv_sec % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay);
    return secondsFromTimeOfDay(0, 0, second, hundredths);
  }
  // A leap second reads as second 59: the day has 86400 seconds here.
  const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  return secondsFromTimeOfDay(local.tm_hour, local.tm_min, seconds, hundredths);
}

std::string dateTextAt(std::time_t now) {
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    // A year that does not even fit the calendar's int: the last or first day.
    return now > 0 ? dateFromCalendar(INT_MAX, 12, 31) : dateFromCalendar(INT_MIN, 1, 1);
  }
  // tm_year counts from 1900 and may be near INT_MAX: add in a wider type.
  const long long year = static_cast<long long>(local.tm_year) + 1900;
  return dateFromCalendar(year > INT_MAX ? INT_MAX : static_cast<int>(year), local.tm_mon + 1, local.tm_mday);
}

float SystemClock::secondsSinceMidnight() { return secondsSinceMidnightAt(realTime()); }

std::string SystemClock::dateText() { return dateTextAt(realTime().tv_sec); }

}  // namespace lm
