#pragma once

#include "devices/RandomSource.h"
#include "game/Puzzle.h"

namespace lm {

// Builds the puzzle of a new game: the quote draw, its letter counts, the
// cipher, the code grid and the cells, always in this order. The draw and the
// cipher take their numbers from `random`, the draw first.
void preparePuzzle(RandomSource& random, Puzzle& puzzle);

}  // namespace lm
