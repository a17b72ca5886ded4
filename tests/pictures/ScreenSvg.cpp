#include "ScreenSvg.h"

#include <array>
#include <string>

#include "devices/Cp437.h"

namespace lm::pictures {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;
constexpr int kBaseline = 14;

// The classic VGA text palette, colours 0 to 15.
constexpr std::array<std::string_view, 16> kPalette{
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

void appendEscaped(std::string& out, char32_t glyph) {
  switch (glyph) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    default: appendUtf8(out, glyph); return;
  }
}

// Backgrounds as runs of one colour along each row.
void appendBackgrounds(std::string& out, const ScreenGrid& screen) {
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int col = 1; col <= screen.cols();) {
      const int bg = screen.at(row, col).bg;
      int end = col;
      while (end <= screen.cols() && screen.at(row, end).bg == bg) ++end;
      if (bg != 0) {
        out += "<rect x=\"" + std::to_string((col - 1) * kCellWidth) + "\" y=\"" +
               std::to_string((row - 1) * kCellHeight) + "\" width=\"" +
               std::to_string((end - col) * kCellWidth) + "\" height=\"" + std::to_string(kCellHeight) +
               "\" fill=\"" + std::string(kPalette[static_cast<std::size_t>(bg)]) + "\"/>\n";
      }
      col = end;
    }
  }
}

// Glyphs grouped in runs of one foreground (and blink) along each row, every
// glyph an element of its own at its column, so that no font can shift the
// cells.
void appendGlyphs(std::string& out, const ScreenGrid& screen) {
  for (int row = 1; row <= screen.rows(); ++row) {
    const std::string y = std::to_string((row - 1) * kCellHeight + kBaseline);
    for (int col = 1; col <= screen.cols();) {
      const Cell& first = screen.at(row, col);
      std::string glyphs;
      int end = col;
      for (; end <= screen.cols(); ++end) {
        const Cell& cell = screen.at(row, end);
        if (cell.fg != first.fg || cell.blink != first.blink) break;
        const char32_t glyph = cp437Glyph(cell.ch);
        if (glyph == U' ') continue;
        glyphs += "<text x=\"" + std::to_string((end - 1) * kCellWidth) + "\" y=\"" + y + "\">";
        appendEscaped(glyphs, glyph);
        glyphs += "</text>";
      }
      if (!glyphs.empty()) {
        out += "<g fill=\"" + std::string(kPalette[first.fg]) + "\">";
        if (first.blink) {
          out +=
              "<animate attributeName=\"opacity\" values=\"1;0\" dur=\"1s\" calcMode=\"discrete\" "
              "repeatCount=\"indefinite\"/>";
        }
        out += glyphs + "</g>\n";
      }
      col = end;
    }
  }
}

}  // namespace

std::string screenToSvg(const ScreenGrid& screen, std::string_view title) {
  const int width = screen.cols() * kCellWidth;
  const int height = screen.rows() * kCellHeight;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
                    " " + std::to_string(height) +
                    "\" font-family=\"DejaVu Sans Mono, Consolas, monospace\" " +
                    "font-size=\"15\">\n<title>" + std::string(title) + "</title>\n" +
                    "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(kPalette[0]) + "\"/>\n";
  appendBackgrounds(out, screen);
  appendGlyphs(out, screen);
  return out + "</svg>\n";
}

}  // namespace lm::pictures
