#pragma once

#include "devices/Clock.h"

namespace lm {

// The machine's local time and date.
class SystemClock : public Clock {
 public:
  float secondsSinceMidnight() override;
  std::string dateText() override;
};

}  // namespace lm
