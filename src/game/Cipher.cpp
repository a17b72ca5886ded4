#include "game/Cipher.h"

// Placeholder until the cipher lands.
namespace lm {

void makeCipher(RandomSource& random, Puzzle& puzzle) {
  for (int letter = 1; letter <= 26; ++letter) {
    random.reseedFromClock();
    random.next();
    puzzle.cipher[letter] = 10 + letter;
  }
}

void codeLine(Puzzle& puzzle, std::string_view line, int first, int last) {
  for (int j = first, p = 0; j <= last; ++j, ++p) {
    const unsigned char c = static_cast<unsigned char>(line[static_cast<std::size_t>(p)]);
    if (c >= 'a' && c <= 'z') puzzle.grid[j] = puzzle.cipher[c - 'a' + 1];
    else if (c >= 'A' && c <= 'Z') puzzle.grid[j] = puzzle.cipher[c - 'A' + 1];
    else if (c == '.') puzzle.grid[j] = mark::period;
    else if (c == ' ') puzzle.grid[j] = mark::blank;
  }
}

void buildCodeGrid(Puzzle& puzzle) {
  for (int k = 1; k <= 5; ++k) codeLine(puzzle, puzzle.quote.lines[k], 26 * (k - 1) + 1, 26 * k);
}

void buildCells(Puzzle& puzzle) {
  int n = 1;
  for (int k = 1; k <= 5; ++k) {
    for (int p = 1; p <= 26; ++p) {
      const char c = puzzle.quote.lines[k][static_cast<std::size_t>(p - 1)];
      if (c == ' ' || c == '.') continue;
      puzzle.cells[n] = LetterCell{3 + 5 * (k - 1), 3 * p - 1, '_', c, false};
      ++n;
    }
  }
  puzzle.cellCount = n - 1;
}

}  // namespace lm
