#pragma once

#include "devices/Clock.h"

namespace lm {

// The browser's local time.
class WebClock final : public Clock {
 public:
  float secondsSinceMidnight() override;
  std::string dateText() override;
};

}  // namespace lm
