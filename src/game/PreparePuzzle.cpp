#include "game/PreparePuzzle.h"

#include "game/Cipher.h"
#include "game/QuoteLibrary.h"

namespace lm {

void preparePuzzle(RandomSource& random, Puzzle& puzzle) {
  drawQuote(random, puzzle);
  countLetters(puzzle);
  makeCipher(random, puzzle);
  buildCodeGrid(puzzle);
  buildCells(puzzle);
}

}  // namespace lm
