#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The Unicode glyph that code page 437 shows for a byte. Code 0 shows as a
// blank; the control codes 1-31 and 127 have their picture glyphs (☺, ←, ⌂).
char32_t cp437Glyph(std::uint8_t byte);

// The byte of code page 437 whose glyph is c, if it has one. The blank maps to
// 32, never to 0.
std::optional<std::uint8_t> cp437FromUnicode(char32_t c);

// A code page 437 text as UTF-8, every byte by its glyph.
std::string cp437ToUtf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t c);

}  // namespace lm
