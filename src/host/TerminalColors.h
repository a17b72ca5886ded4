#pragma once

// How the PC's sixteen colours become curses colours and colour pairs.
//
// PC colour numbers run blue = 1, red = 4 where curses has red = 1, blue = 4.
// With 16 or more colours every (foreground 0-15, background 0-7) has its own
// pair 1 + bg * 16 + fg. With 8 colours the pair is bg * 8 + (7 - fg), so that
// pair 0, which curses fixes to its default, is light grey on black; the
// bright foregrounds 8-15 then show as bold.

#include <vector>

namespace lm {

enum class ColorDepth {
  None,     // a monochrome terminal: bright as bold, light backgrounds reversed
  Eight,    // 8 colours
  Sixteen,  // 16 or more colours and at least 129 pairs
};

ColorDepth colorDepthFor(bool hasColors, int colors, int pairs);

// The curses colour of a PC colour 0-15 (8-15 are the bright ones).
short cursesColor(int pcColor);

struct CellColor {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellColor&) const = default;
};

// Foreground 0-15 on background 0-7.
CellColor cellColor(int foreground, int background, ColorDepth depth);

// Every pair of the scheme but pair 0, as init_pair wants it, in pair order.
struct PairDefinition {
  short pair;
  short foreground;
  short background;
};
std::vector<PairDefinition> pairDefinitions(ColorDepth depth);

// The classic VGA colour of a PC colour in init_color's units (0-1000):
// 0x55 is 334, 0xAA is 667, brown is #AA5500.
struct Rgb1000 {
  short red;
  short green;
  short blue;
  bool operator==(const Rgb1000&) const = default;
};
Rgb1000 vgaColor(int pcColor);

}  // namespace lm
