#pragma once

// What the terminal is sent for one cell's code page 437 byte. Whatever the
// byte, the result is a printable glyph: content never reaches the terminal as
// a control character.

#include <cstdint>

namespace lm {

struct CellGlyph {
  // A Unicode glyph, or with lineDrawing the VT100 line-drawing letter that
  // curses turns into the terminal's own box character ('q' is a horizontal
  // line, 'l' a top-left corner, 'a' a shade, '0' a block).
  char32_t ch = U' ';
  bool lineDrawing = false;
  bool operator==(const CellGlyph&) const = default;
};

// In a Unicode (UTF-8) locale every byte shows its own glyph. Otherwise the
// box, shade and block characters use the line-drawing set (double lines as
// single ones) and every other byte a plain ASCII stand-in.
CellGlyph cellGlyph(std::uint8_t byte, bool unicode);

// The printable ASCII character that stands in for a byte where its glyph
// cannot be shown: accents dropped, symbols by a look-alike.
char asciiStandIn(std::uint8_t byte);

}  // namespace lm
