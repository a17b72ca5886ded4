#include "web/WebClock.h"

#include "web/PageBridge.h"

namespace lm {

float WebClock::secondsSinceMidnight() {
  const page::LocalTime now = page::now();
  return secondsFromTimeOfDay(now.hours, now.minutes, now.seconds, now.milliseconds / 10);
}

std::string WebClock::dateText() {
  const page::LocalTime now = page::now();
  return dateFromCalendar(now.year, now.month, now.day);
}

}  // namespace lm
