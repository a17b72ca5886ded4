#include "game/PreparePuzzle.h"

#include "game/Cipher.h"
#include "game/QuoteLibrary.h"

namespace lm {

void preparePuzzle(RandomSource& random, Puzzle& puzzle, const RecordFilePlace& library) {
  drawQuote(random, puzzle, library);
  countLetters(puzzle);
  makeCipher(random, puzzle);
  buildCodeGrid(puzzle);
  buildCells(puzzle);
}

}  // namespace lm
