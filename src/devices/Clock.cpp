#include "devices/Clock.h"

#include <cstdio>

namespace lm {

float secondsFromTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
  // Below 2^24, so exact as a float; one IEEE division then rounds correctly.
  const auto centiseconds = static_cast<float>(((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths);
  return centiseconds / 100.0F;
}

std::string dateFromCalendar(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

}  // namespace lm
