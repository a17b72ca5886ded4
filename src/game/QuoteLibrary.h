#pragma once

// The quote library is the record file mosai.dat in the working directory:
// 160-byte records of five 26-character lines and a 30-character author.
//
// A draw takes the record count as length / 160, fraction and all, and draws
// r = whole part of (next * count) + 1 after its own reseed, again and again
// until r is a whole record that holds a letter; that record is copied and the
// file closed. A library with no such record at all (missing, empty, shorter
// than one record, or letterless) gives way to the built-in library, drawn
// from by the same rule.

#include <string_view>

#include "devices/RandomSource.h"
#include "game/Puzzle.h"

namespace lm {

inline constexpr std::string_view kQuoteLibraryName = "mosai.dat";

// Fills puzzle.quote from one record of mosai.dat drawn at random.
void drawQuote(RandomSource& random, Puzzle& puzzle);

// Sets letterTotal and distinctLetters from the five quote lines.
void countLetters(Puzzle& puzzle);

// The quote of one 160-byte record, byte for byte.
QuoteRecord quoteFromBytes(std::string_view record);

// True when a line of the quote holds a letter A-Z or a-z.
bool hasLetter(const QuoteRecord& quote);

}  // namespace lm
