#include "game/QuoteLibrary.h"

#include <cmath>
#include <cstdint>

#include "devices/RecordFile.h"
#include "game/BuiltinLibrary.h"
#include "game/QuoteCharacters.h"

namespace lm {
namespace {

constexpr int kRecordLength = QuoteRecord::kRecordLength;

void openLibrary(RecordFile& library) {
  constexpr int kLine = QuoteRecord::kLineLength;
  library.open(kQuoteLibraryName, kRecordLength,
               {kLine, kLine, kLine, kLine, kLine, QuoteRecord::kAuthorLength});
}

QuoteRecord quoteFromBuffer(const RecordFile& library) {
  QuoteRecord quote;
  for (int line = 1; line <= QuoteRecord::kLines; ++line) quote.lines[line] = library.getText(line);
  quote.author = library.getText(QuoteRecord::kLines + 1);
  return quote;
}

// Length / 160 as a real number: 800 bytes give 5, 850 give 5.3125.
float recordCountOf(std::int64_t bytes) {
  return static_cast<float>(static_cast<double>(bytes) / kRecordLength);
}

// Draws until `take` accepts a record number, each try after its own reseed.
// A number above the count is drawn again; so is one above the whole records,
// which only a count rounded up to the next whole number could let through.
template <typename Take>
void drawRecord(RandomSource& random, float recordCount, std::int64_t wholeRecords, Take take) {
  for (;;) {
    random.reseedFromClock();
    // Two singles multiply exactly in a double, so the whole part is exact.
    const double product = static_cast<double>(random.next()) * static_cast<double>(recordCount);
    const auto r = static_cast<std::int64_t>(std::floor(product)) + 1;
    if (r < 1 || static_cast<double>(r) > static_cast<double>(recordCount) || r > wholeRecords) continue;
    if (take(r)) return;
  }
}

// The one scan that keeps the draw from looping for ever: does any whole record
// hold a letter? It stops at the first that does, record 1 in a sound library.
bool holdsPlayableRecord(RecordFile& library, std::int64_t wholeRecords) {
  for (std::int64_t r = 1; r <= wholeRecords; ++r) {
    library.read(r);
    if (hasLetter(quoteFromBuffer(library))) return true;
  }
  return false;
}

QuoteRecord drawFromBuiltin(RandomSource& random) {
  const std::string_view bytes = builtinLibrary();
  const auto size = static_cast<std::int64_t>(bytes.size());
  QuoteRecord quote;
  drawRecord(random, recordCountOf(size), size / kRecordLength, [&](std::int64_t r) {
    quote = quoteFromBytes(bytes.substr(static_cast<std::size_t>((r - 1) * kRecordLength), kRecordLength));
    return hasLetter(quote);
  });
  return quote;
}

}  // namespace

QuoteRecord quoteFromBytes(std::string_view record) {
  QuoteRecord quote;
  std::size_t at = 0;
  for (int line = 1; line <= QuoteRecord::kLines; ++line, at += QuoteRecord::kLineLength) {
    quote.lines[line] = std::string(record.substr(at, QuoteRecord::kLineLength));
  }
  quote.author = std::string(record.substr(at, QuoteRecord::kAuthorLength));
  return quote;
}

bool hasLetter(const QuoteRecord& quote) {
  for (int line = 1; line <= QuoteRecord::kLines; ++line) {
    for (unsigned char c : quote.lines[line]) {
      if (letterIndexOf(c) != 0) return true;
    }
  }
  return false;
}

void drawQuote(RandomSource& random, Puzzle& puzzle) {
  RecordFile library;
  openLibrary(library);
  const std::int64_t bytes = library.length();
  const std::int64_t wholeRecords = bytes / kRecordLength;
  if (!holdsPlayableRecord(library, wholeRecords)) {
    library.close();
    puzzle.quote = drawFromBuiltin(random);
    return;
  }
  drawRecord(random, recordCountOf(bytes), wholeRecords, [&](std::int64_t r) {
    library.read(r);
    puzzle.quote = quoteFromBuffer(library);
    return hasLetter(puzzle.quote);
  });
  library.close();
}

void countLetters(Puzzle& puzzle) {
  bool present[26] = {};
  puzzle.letterTotal = 0;
  for (int line = 1; line <= QuoteRecord::kLines; ++line) {
    for (unsigned char c : puzzle.quote.lines[line]) {
      const int letter = letterIndexOf(c);
      if (letter == 0) continue;
      present[letter - 1] = true;
      ++puzzle.letterTotal;
    }
  }
  puzzle.distinctLetters = 0;
  for (bool p : present) puzzle.distinctLetters += p ? 1 : 0;
}

}  // namespace lm
