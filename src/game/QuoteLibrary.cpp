#include "game/QuoteLibrary.h"

// Placeholder until the quote library lands: one fixed quote.
namespace lm {

void drawQuote(RandomSource& random, Puzzle& puzzle) {
  random.reseedFromClock();
  random.next();
  puzzle.quote.lines[1] = "Well begun is half done.  ";
  for (int line = 2; line <= QuoteRecord::kLines; ++line) puzzle.quote.lines[line] = std::string(26, ' ');
  puzzle.quote.author = "Aristotle                     ";
}

void countLetters(Puzzle& puzzle) {
  bool present[26] = {};
  puzzle.letterTotal = 0;
  for (int line = 1; line <= QuoteRecord::kLines; ++line) {
    for (unsigned char c : puzzle.quote.lines[line]) {
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
      if (c >= 'A' && c <= 'Z') {
        present[c - 'A'] = true;
        ++puzzle.letterTotal;
      }
    }
  }
  puzzle.distinctLetters = 0;
  for (bool p : present) puzzle.distinctLetters += p ? 1 : 0;
}

}  // namespace lm
