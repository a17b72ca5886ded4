#include "host/TerminalColors.h"

#include <algorithm>
#include <array>

namespace lm {
namespace {

// curses: 0 black, 1 red, 2 green, 3 yellow (brown), 4 blue, 5 magenta, 6 cyan, 7 white.
constexpr std::array<short, 8> kCursesOfPc{0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kSixteenPairsNeeded = 1 + 8 * 16;

short eightColorPair(int foreground, int background) {
  return static_cast<short>(cursesColor(background) * 8 + (7 - cursesColor(foreground & 7)));
}

}  // namespace

ColorDepth colorDepthFor(bool hasColors, int colors, int pairs) {
  if (!hasColors || colors < 8 || pairs < 64) return ColorDepth::None;
  if (colors >= 16 && pairs >= kSixteenPairsNeeded) return ColorDepth::Sixteen;
  return ColorDepth::Eight;
}

short cursesColor(int pcColor) {
  const short base = kCursesOfPc[static_cast<std::size_t>(pcColor & 7)];
  return static_cast<short>(pcColor >= 8 ? base + 8 : base);
}

CellColor cellColor(int foreground, int background, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Sixteen: return {static_cast<short>(1 + background * 16 + foreground), false, false};
    case ColorDepth::Eight: return {eightColorPair(foreground, background), foreground >= 8, false};
    case ColorDepth::None: break;
  }
  // A light grey background is the one that must stand out without colour.
  return {0, foreground >= 8, background == 7};
}

std::vector<PairDefinition> pairDefinitions(ColorDepth depth) {
  std::vector<PairDefinition> pairs;
  if (depth == ColorDepth::None) return pairs;
  const int foregrounds = depth == ColorDepth::Sixteen ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const short pair = cellColor(foreground, background, depth).pair;
      if (pair != 0) pairs.push_back({pair, cursesColor(foreground), cursesColor(background)});
    }
  }
  // In pair order: ncurses 6.4 keeps the pairs in a search tree that delscreen
  // does not free completely when they were defined in some other orders.
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.pair < b.pair; });
  return pairs;
}

Rgb1000 vgaColor(int pcColor) {
  // Rounded up: curses takes a level back to a byte by truncating level * 255 / 1000.
  const auto level = [](int byte) { return static_cast<short>((byte * 1000 + 254) / 255); };
  static constexpr std::array<unsigned, 16> kVga{
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  const unsigned rgb = kVga[static_cast<std::size_t>(pcColor & 15)];
  return {level(static_cast<int>(rgb >> 16)), level(static_cast<int>((rgb >> 8) & 0xFF)),
          level(static_cast<int>(rgb & 0xFF))};
}

}  // namespace lm
