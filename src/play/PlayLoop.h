#pragma once

#include "game/Devices.h"
#include "game/Puzzle.h"

namespace lm {

enum class PlayOutcome {
  Quit,    // the player confirmed quitting
  Solved,  // the last cell was answered right
};

// Plays one game on the board that drawBoard left on screen, by the rules of
// puzzle.mode.
PlayOutcome playPuzzle(Devices& devices, Puzzle& puzzle);

}  // namespace lm
