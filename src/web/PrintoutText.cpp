#include "web/PrintoutText.h"

#include <vector>

#include "devices/Cp437.h"

namespace lm {
namespace {

// One line being printed: its glyphs by column, and the print head.
struct PrintLine {
  std::vector<char32_t> glyphs;
  std::size_t head = 0;

  void put(char32_t glyph) {
    if (head < glyphs.size()) {
      glyphs[head] = glyph;
    } else {
      glyphs.push_back(glyph);
    }
    ++head;
  }

  void endInto(std::string& out) {
    for (const char32_t glyph : glyphs) appendUtf8(out, glyph);
    glyphs.clear();
    head = 0;
  }
};

}  // namespace

std::string printoutText(std::string_view bytes) {
  std::string out;
  PrintLine line;
  for (const unsigned char byte : bytes) {
    switch (byte) {
      case '\r': line.head = 0; break;
      case '\b':
        if (line.head > 0) --line.head;
        break;
      case '\n':
        line.endInto(out);
        out += '\n';
        break;
      case '\f':
        line.endInto(out);
        out += '\f';
        break;
      case '\t': line.put(U'\t'); break;
      default: line.put(cp437Glyph(byte)); break;
    }
  }
  line.endInto(out);
  return out;
}

}  // namespace lm
