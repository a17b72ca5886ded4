#pragma once

#include <ctime>
#include <string>

#include "devices/Clock.h"

namespace lm {

// The machine's local time and date.
class SystemClock : public Clock {
 public:
  float secondsSinceMidnight() override;
  std::string dateText() override;
};

// The local time of day of `now` (seconds with hundredths) and its date, by
// the time zone in force (TZ): what SystemClock reads, for a fixed time.
float secondsSinceMidnightAt(const timespec& now);
std::string dateTextAt(std::time_t now);

}  // namespace lm
