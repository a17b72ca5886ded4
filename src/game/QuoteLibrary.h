#pragma once

#include "devices/RandomSource.h"
#include "game/Puzzle.h"

namespace lm {

// Fills puzzle.quote from one record of mosai.dat drawn at random.
void drawQuote(RandomSource& random, Puzzle& puzzle);

// Sets letterTotal and distinctLetters from the five quote lines.
void countLetters(Puzzle& puzzle);

}  // namespace lm
