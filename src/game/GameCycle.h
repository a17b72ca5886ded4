#pragma once

#include "game/Devices.h"
#include "game/Puzzle.h"

namespace lm {

// Builds the puzzle of a new game: the quote draw, its letter counts, the
// cipher, the code grid and the cells, always in this order.
void preparePuzzle(RandomSource& random, Puzzle& puzzle);

// The program's run: the F1 binding, the title once, then one game after
// another. Returns the exit status of the normal end (0), reached only by ESC
// on the instructions screen; failures unwind as FatalError.
int runGameCycle(Devices& devices);

}  // namespace lm
