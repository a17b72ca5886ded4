#pragma once

#include <string>

#include "devices/Clock.h"

namespace lm::test {

// A clock that stands still, or moves only when a test says so.
class FixedClock : public Clock {
 public:
  explicit FixedClock(float seconds = 43200.5F, std::string date = "03-05-1998")
      : seconds_(seconds), date_(std::move(date)) {}

  float secondsSinceMidnight() override { return seconds_; }
  std::string dateText() override { return date_; }

  void set(float seconds) { seconds_ = seconds; }
  void setDate(std::string date) { date_ = std::move(date); }

 private:
  float seconds_;
  std::string date_;
};

}  // namespace lm::test
