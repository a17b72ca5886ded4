#pragma once

#include <chrono>
#include <climits>

namespace lm::test {

// The moment a wait gives up: every wait of the tests has one.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Deadline(std::chrono::milliseconds limit) : at_(Clock::now() + limit) {}

  bool passed() const { return Clock::now() >= at_; }
  // The time left for poll(2), rounded up so that a wait never spins on a
  // fraction of a millisecond; 0 once passed.
  int msLeft() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(at_ - Clock::now()).count();
    if (left <= 0) return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
  }

 private:
  Clock::time_point at_;
};

}  // namespace lm::test
