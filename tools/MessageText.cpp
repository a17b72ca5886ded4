#include "MessageText.h"

#include <array>
#include <utility>

#include "devices/Utf8.h"

namespace lm {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

std::string hexDigits(char32_t c, int digits) {
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kHex[(c >> shift) & 0xF];
  return text;
}

// The format characters (general category Cf) and the two separators.
constexpr std::array<std::pair<char32_t, char32_t>, 16> kUnshown = {{
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    //
    {0x070F, 0x070F},    //
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width characters, direction marks
    {0x2028, 0x202E},    // line and paragraph separators, embeddings, overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // isolates, deprecated format characters
    {0xFEFF, 0xFEFF},    // byte order mark
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  //
    {0x1D173, 0x1D17A},  // musical format characters
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tags
}};

}  // namespace

std::string codePointName(char32_t c) {
  const int digits = c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4;
  return "U+" + hexDigits(c, digits);
}

bool isShownInMessage(char32_t c) {
  if (isControlCharacter(c)) return false;
  for (const auto& [first, last] : kUnshown) {
    if (c >= first && c <= last) return false;
  }
  return true;
}

std::string shownInMessage(std::string_view text) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const auto c = decodeUtf8(text, at);
    if (!c) {
      shown += "\\x" + hexDigits(static_cast<unsigned char>(text[at]), 2);
      ++at;
    } else if (!isShownInMessage(*c)) {
      shown += *c > 0xFFFF ? "\\U" + hexDigits(*c, 8) : "\\u" + hexDigits(*c, 4);
    } else {
      shown.append(text.substr(start, at - start));
    }
  }
  return shown;
}

}  // namespace lm
