#include "devices/RandomSource.h"

#include <bit>

namespace lm {

std::uint16_t clockWord(float secondsSinceMidnight) {
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(secondsSinceMidnight));
  return static_cast<std::uint16_t>((bits >> 48) ^ ((bits >> 32) & 0xFFFF));
}

void RandomSource::reseedFromClock() {
  const std::uint16_t word = clockWord(clock_.secondsSinceMidnight());
  state_ = (static_cast<std::uint32_t>(word) << 8) | (state_ & 0xFF);
}

float RandomSource::next() {
  state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * kMultiplier + kIncrement) % kModulus);
  return static_cast<float>(state_) / static_cast<float>(kModulus);
}

}  // namespace lm
