#pragma once

// The devices as the score table's update finds them after the completion
// screen: its colours on a cleared screen, and a clock that stands at kToday.

#include "devices/Colors.h"
#include "support/FakeDevices.h"
#include "support/FakeTerminal.h"

namespace lm::test {

inline constexpr const char* kToday = "03-05-1998";

template <typename TerminalType = FakeTerminal>
struct ScoreUpdateDevicesOn : FakeDevicesOn<TerminalType> {
  ScoreUpdateDevicesOn() {
    this->clock.setDate(kToday);
    this->console.setColor(color::white, color::blue);
    this->console.clear();
  }
};

using ScoreUpdateDevices = ScoreUpdateDevicesOn<>;

}  // namespace lm::test
