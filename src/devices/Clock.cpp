#include "devices/Clock.h"

#include <algorithm>
#include <cstdio>

namespace lm {

float secondsFromTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
  // Below 2^24, so exact as a float; one IEEE division then rounds correctly.
  const auto centiseconds = static_cast<float>(((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths);
  return centiseconds / 100.0F;
}

std::string dateFromCalendar(int year, int month, int day) {
  // Every field kept to its width, so that the text is 10 characters for any
  // clock: the score tables store it in a field of 10, the screens in 10 columns.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", std::clamp(month, 0, 99), std::clamp(day, 0, 99),
                std::clamp(year, 0, 9999));
  return text;
}

}  // namespace lm
