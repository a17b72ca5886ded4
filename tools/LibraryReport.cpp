#include "LibraryReport.h"

#include <array>
#include <map>

#include "QuoteText.h"
#include "devices/Cp437.h"
#include "game/Puzzle.h"
#include "game/QuoteCharacters.h"

namespace lm {
namespace {

constexpr std::size_t kRecord = QuoteRecord::kRecordLength;
constexpr std::size_t kLineLength = QuoteRecord::kLineLength;
constexpr std::size_t kLinesLength = QuoteRecord::kLines * kLineLength;

bool isControl(unsigned char c) { return c < 32 || c == 127; }

std::string_view recordAt(std::string_view bytes, std::size_t index) {
  return bytes.substr(index * kRecord, kRecord);
}

bool recordHasLetter(std::string_view record) {
  for (unsigned char c : record.substr(0, kLinesLength)) {
    if (letterIndexOf(c) != 0) return true;
  }
  return false;
}

std::string partialRecordNote(std::string_view bytes) {
  const std::size_t whole = bytes.size() / kRecord * kRecord;
  const std::size_t rest = bytes.size() - whole;
  return "bytes " + std::to_string(whole) + " to " + std::to_string(bytes.size() - 1) +
         " are a partial record of " + std::to_string(rest) + " bytes, never drawn";
}

std::string shownAs(unsigned char c) {
  std::string glyph;
  appendUtf8(glyph, cp437Glyph(c));
  return "\"" + glyph + "\"";
}

// "3, 8, 12 and 2 more": record numbers, the first few of them.
std::string numberList(const std::vector<int>& numbers) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(numbers[i]);
  }
  if (numbers.size() > kShown) text += " and " + std::to_string(numbers.size() - kShown) + " more";
  return text;
}

}  // namespace

std::string listLibrary(std::string_view bytes) {
  std::string out;
  const std::size_t records = bytes.size() / kRecord;
  for (std::size_t i = 0; i < records; ++i) {
    const std::string_view record = recordAt(bytes, i);
    if (i > 0) out += '\n';
    out += "#" + std::to_string(i + 1);
    if (!recordHasLetter(record)) out += "  (no letter: never drawn)";
    out += '\n';
    for (std::size_t line = 0; line < QuoteRecord::kLines; ++line) {
      out += '|';
      for (unsigned char c : record.substr(line * kLineLength, kLineLength)) {
        appendUtf8(out, cp437Glyph(isControl(c) ? ' ' : c));
      }
      out += "|\n";
    }
    std::string author(record.substr(kLinesLength));
    for (char& c : author) c = isControl(static_cast<unsigned char>(c)) ? ' ' : c;
    author.erase(author.find_last_not_of(' ') + 1);
    out += "-- " + cp437ToUtf8(author) + '\n';
  }
  if (bytes.size() % kRecord != 0) out += (records > 0 ? "\n(" : "(") + partialRecordNote(bytes) + ")\n";
  return out;
}

std::string libraryAsText(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() / kRecord; ++i) {
    if (i > 0) out += '\n';
    out += recordAsText(recordAt(bytes, i));
  }
  return out;
}

LibraryCheck checkLibrary(std::string_view bytes) {
  LibraryCheck check;
  check.records = static_cast<int>(bytes.size() / kRecord);
  if (check.records == 0)
    check.problems.push_back("no whole record: the game will draw from its built-in library");
  if (bytes.size() % kRecord != 0) check.problems.push_back(partialRecordNote(bytes));

  std::map<unsigned char, std::vector<int>> shownMarks;
  std::vector<int> withControls;
  for (int r = 1; r <= check.records; ++r) {
    const std::string_view record = recordAt(bytes, static_cast<std::size_t>(r - 1));
    if (!recordHasLetter(record))
      check.problems.push_back("record " + std::to_string(r) + " has no letter: never drawn");
    std::array<bool, 256> seen{};
    bool control = false;
    for (unsigned char c : record.substr(0, kLinesLength)) {
      if (isShownMark(c) && !seen[c]) {
        seen[c] = true;
        shownMarks[c].push_back(r);
      }
      control = control || isControl(c);
    }
    if (control) withControls.push_back(r);
  }
  if (!shownMarks.empty()) {
    std::string note = "characters that show as marks, with no cell to solve:";
    for (const auto& [c, records] : shownMarks) {
      note += "\n  " + shownAs(c) + " in " + std::to_string(records.size()) +
              (records.size() == 1 ? " record (" : " records (") + numberList(records) + ")";
    }
    check.notes.push_back(note);
  }
  if (!withControls.empty()) {
    check.notes.push_back("control characters, shown as blanks, in records " + numberList(withControls));
  }
  return check;
}

}  // namespace lm
