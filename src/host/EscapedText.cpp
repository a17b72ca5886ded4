#include "host/EscapedText.h"

#include <cstddef>
#include <cstdint>

#include "devices/Utf8.h"

namespace lm {
namespace {

void appendEscaped(std::string& out, std::uint8_t byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

std::string escaped(std::string_view text, bool keepLineFeeds) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const auto c = decodeUtf8(text, at);
    if (!c) {
      appendEscaped(out, static_cast<std::uint8_t>(text[at]));
      ++at;
    } else if (isControlCharacter(*c) && !(keepLineFeeds && *c == '\n')) {
      for (const char byte : text.substr(start, at - start))
        appendEscaped(out, static_cast<std::uint8_t>(byte));
    } else {
      out.append(text.substr(start, at - start));
    }
  }
  return out;
}

}  // namespace

std::string escapedLine(std::string_view text) { return escaped(text, false); }

std::string escapedLines(std::string_view text) { return escaped(text, true); }

}  // namespace lm
