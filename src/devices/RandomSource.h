#pragma once

#include <cstdint>

#include "devices/Clock.h"

namespace lm {

// The game's one generator: a 24-bit linear congruential state. A draw is
// always reseedFromClock then next. The reseed replaces only bits 8-23 with a
// word taken from the clock reading, so the low byte runs on through its
// 256-value cycle and draws within one clock tick still differ.
class RandomSource {
 public:
  static constexpr std::uint32_t kModulus = 1U << 24;
  static constexpr std::uint32_t kMultiplier = 0xFD43FD;
  static constexpr std::uint32_t kIncrement = 0xC39EC3;

  explicit RandomSource(Clock& clock, std::uint32_t startState = 0x500000)
      : clock_(clock), state_(startState & 0xFFFF00) {}

  // Bits 8-23 of the state become the clock word (see clockWord).
  void reseedFromClock();
  // Steps the state and returns it over 2^24: 0 up to, not including, 1.
  float next();

  std::uint32_t state() const { return state_; }

 private:
  Clock& clock_;
  std::uint32_t state_;
};

// The exclusive or of bits 48-63 and bits 32-47 of the reading widened to a
// double: 43200.5 gives 0x58F5, 0 gives 0, 1.0 gives 0x3FF0.
std::uint16_t clockWord(float secondsSinceMidnight);

}  // namespace lm
