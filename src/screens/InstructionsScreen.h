#pragma once

#include <optional>

#include "game/Devices.h"
#include "game/Puzzle.h"

namespace lm {

// The rules and the mode choice: the chosen mode, or nothing when the player
// pressed ESC (the screen is then cleared in white on black).
std::optional<GameMode> showInstructions(Devices& devices);

}  // namespace lm
