#include "QuoteText.h"

#include <cstdint>
#include <optional>

#include "devices/Cp437.h"
#include "game/InertText.h"
#include "game/Puzzle.h"
#include "game/QuoteCharacters.h"

namespace lm {
namespace {

constexpr std::size_t kLines = QuoteRecord::kLines;
constexpr std::size_t kLineLength = QuoteRecord::kLineLength;
constexpr std::size_t kAuthorLength = QuoteRecord::kAuthorLength;

std::string codePointName(char32_t c) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string name = "U+";
  const int digits = c > 0xFFFF ? 6 : 4;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
  return name;
}

// Decodes one UTF-8 sequence at `at`, moving past it; nothing when malformed.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    c = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are malformed.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}

// A line of the text in code page 437, or why it cannot be: errors are data
// here, as in the LibraryText they end up in.
struct Cp437Line {
  std::string text;
  std::string error;  // empty when the line converted
};

// One line of the text in code page 437, tabs as blanks.
Cp437Line toCp437(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto c = decodeUtf8(utf8, at);
    if (!c) {
      return {{}, "the text is not valid UTF-8"};
    }
    if (*c == '\t') {
      out += ' ';
      continue;
    }
    if (*c < 0x20 || *c == 0x7F) {
      return {{}, "control character " + codePointName(*c) + " is not allowed"};
    }
    const auto byte = cp437FromUnicode(*c);
    if (!byte) {
      std::string glyph;
      appendUtf8(glyph, *c);
      return {{}, "character \"" + glyph + "\" (" + codePointName(*c) + ") is not in code page 437"};
    }
    // Bytes below 32 and 127 have pictures in code page 437, but the game's
    // screen acts on some of them: they stay out of quotes.
    if (isControlByte(*byte)) {
      std::string glyph;
      appendUtf8(glyph, *c);
      return {{}, "character \"" + glyph + "\" (" + codePointName(*c) + ") cannot be shown in a quote"};
    }
    out += static_cast<char>(*byte);
  }
  return {out, {}};
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view trimmedRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool isAuthorLine(std::string_view line) {
  const std::string_view text = trimmed(line);
  return text == "--" || (text.size() > 2 && text.substr(0, 3) == "-- ");
}

struct SourceLine {
  int number = 0;
  std::string_view text;
};

// Turns one block of lines (a quote and its author line) into a record.
void parseQuote(const std::vector<SourceLine>& block, LibraryText& result) {
  const std::size_t errorsBefore = result.errors.size();
  auto reject = [&](int line, std::string reason) { result.errors.push_back({line, std::move(reason)}); };

  const SourceLine& authorLine = block.back();
  if (!isAuthorLine(authorLine.text)) {
    reject(block.front().number, "the quote has no author line (\"-- Author\") as its last line");
    return;
  }
  if (block.size() == 1) {
    reject(authorLine.number, "an author line with no quote before it");
    return;
  }
  std::string text;
  for (std::size_t i = 0; i + 1 < block.size(); ++i) {
    if (isAuthorLine(block[i].text)) {
      reject(block[i + 1].number, "text follows the author line; separate quotes with a blank line");
      return;
    }
    const Cp437Line line = toCp437(trimmed(block[i].text));
    if (!line.error.empty()) {
      reject(block[i].number, line.error);
      continue;
    }
    if (!text.empty()) text += ' ';
    text += line.text;
  }

  const Cp437Line authorText = toCp437(trimmed(trimmed(authorLine.text).substr(2)));
  const std::string& author = authorText.text;
  if (!authorText.error.empty()) {
    reject(authorLine.number, authorText.error);
  } else if (author.empty()) {
    reject(authorLine.number, "the author line names no one");
  } else if (author.size() > kAuthorLength) {
    reject(authorLine.number, "the author has " + std::to_string(author.size()) + " characters; at most " +
                                  std::to_string(kAuthorLength) + " fit");
  }
  if (result.errors.size() != errorsBefore) return;

  const int first = block.front().number;
  bool letter = false;
  for (unsigned char c : text) letter = letter || letterIndexOf(c) != 0;
  if (!letter) {
    reject(first, "the quote has no letter to solve");
    return;
  }
  const std::vector<std::string> lines = wrapQuote(text);
  if (lines.empty()) {
    reject(first, "the quote does not fit in five lines of 26 characters");
    return;
  }
  for (const std::string& line : lines) result.records += line;
  result.records += author + std::string(kAuthorLength - author.size(), ' ');
}

}  // namespace

std::vector<std::string> wrapQuote(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end;
    if (word.size() > kLineLength) return {};
    if (!current.empty() && current.size() + 1 + word.size() > kLineLength) {
      lines.push_back(std::move(current));
      current.clear();
    }
    if (!current.empty()) current += ' ';
    current += word;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  if (lines.size() > kLines) return {};
  lines.resize(kLines);
  for (std::string& line : lines) line.resize(kLineLength, ' ');
  return lines;
}

LibraryText parseQuoteText(std::string_view utf8) {
  LibraryText result;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);  // a byte order mark

  std::vector<SourceLine> block;
  int number = 0;
  std::size_t at = 0;
  while (at <= utf8.size()) {
    const std::size_t end = std::min(utf8.find('\n', at), utf8.size());
    std::string_view line = utf8.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    at = end + 1;
    if (!line.empty() && line.front() == '#') continue;
    if (trimmed(line).empty()) {
      if (!block.empty()) parseQuote(block, result);
      block.clear();
      continue;
    }
    block.push_back({number, line});
  }
  if (!block.empty()) parseQuote(block, result);
  if (result.errors.empty() && result.records.empty())
    result.errors.push_back({number, "the text holds no quote"});
  if (!result.errors.empty()) result.records.clear();
  return result;
}

std::string recordAsText(std::string_view record) {
  std::string text;
  for (std::size_t line = 0; line < kLines; ++line) {
    const std::string_view words = trimmedRight(record.substr(line * kLineLength, kLineLength));
    if (words.empty()) continue;
    if (!text.empty()) text += ' ';
    text += cp437ToUtf8(words);
  }
  text += "\n-- ";
  text += cp437ToUtf8(trimmedRight(record.substr(kLines * kLineLength, kAuthorLength)));
  text += '\n';
  return text;
}

}  // namespace lm
