#pragma once

// The text form of a quote library, as players write it:
//
//   # a comment: any line whose first character is "#"
//   The quote, on one or more lines that are joined
//   by single blanks.
//   -- Author
//
// Quotes are separated by blank lines. Text is UTF-8; every character must
// have a code page 437 form. Each quote is word-wrapped into five lines of 26
// characters and becomes one 160-byte record of the game's library.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// A rejected line of the text, with the reason in words.
struct TextError {
  int line = 0;
  std::string reason;
};

struct LibraryText {
  std::string records;  // whole 160-byte records, in the order of the text
  std::vector<TextError> errors;
  int quoteCount() const { return static_cast<int>(records.size() / 160); }
};

// Every quote of the text as records, or every error found in it.
LibraryText parseQuoteText(std::string_view utf8);

// Greedy word wrap of a code page 437 text into five lines of exactly 26
// characters, blank-filled; empty when a word or the whole does not fit.
// Words are separated by blanks; runs of blanks count as one.
std::vector<std::string> wrapQuote(std::string_view text);

// A whole record as the text form, UTF-8: its lines joined by blanks, then
// "-- Author". Building it again gives the same record.
std::string recordAsText(std::string_view record);

}  // namespace lm
