#include "host/TerminalColors.h"

#include <gtest/gtest.h>

#include <set>

namespace lm {
namespace {

TEST(TerminalColors, PcColoursMapToCursesColours) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white.
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    EXPECT_EQ(cursesColor(pc), expected[pc]);
  }
}

TEST(TerminalColors, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(colorDepthFor(true, 256, 65536), ColorDepth::Sixteen);
  EXPECT_EQ(colorDepthFor(true, 16, 129), ColorDepth::Sixteen);
  EXPECT_EQ(colorDepthFor(true, 16, 128), ColorDepth::Eight);  // pair 0 is not ours
  EXPECT_EQ(colorDepthFor(true, 8, 64), ColorDepth::Eight);
  EXPECT_EQ(colorDepthFor(false, 0, 0), ColorDepth::None);
}

// Every colour combination must get a pair of its own, and every pair must be
// defined as the colours it stands for (pair 0 is curses' grey on black).
TEST(TerminalColors, EveryCombinationHasItsOwnCorrectlyDefinedPair) {
  for (ColorDepth depth : {ColorDepth::Sixteen, ColorDepth::Eight}) {
    const int foregrounds = depth == ColorDepth::Sixteen ? 16 : 8;
    std::set<short> pairs;
    for (const auto& definition : pairDefinitions(depth)) pairs.insert(definition.pair);
    std::set<short> used;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        SCOPED_TRACE(std::to_string(fg) + " on " + std::to_string(bg));
        const CellColor color = cellColor(fg, bg, depth);
        EXPECT_TRUE(used.insert(color.pair).second) << "pair shared";
        if (color.pair == 0) {
          EXPECT_EQ(fg, 7);
          EXPECT_EQ(bg, 0);
          continue;
        }
        bool found = false;
        for (const auto& definition : pairDefinitions(depth)) {
          if (definition.pair != color.pair) continue;
          found = true;
          EXPECT_EQ(definition.foreground, cursesColor(fg));
          EXPECT_EQ(definition.background, cursesColor(bg));
        }
        EXPECT_TRUE(found);
      }
    }
    EXPECT_EQ(pairs.size(), used.size() - used.count(0));
  }
}

TEST(TerminalColors, EightColoursShowBrightForegroundsAsBold) {
  EXPECT_EQ(cellColor(15, 1, ColorDepth::Eight),
            (CellColor{cellColor(7, 1, ColorDepth::Eight).pair, true, false}));
  EXPECT_FALSE(cellColor(7, 1, ColorDepth::Eight).bold);
  EXPECT_FALSE(cellColor(15, 1, ColorDepth::Sixteen).bold);
}

TEST(TerminalColors, VgaPaletteSurvivesCursesRoundingBackToBytes) {
  struct Case {
    int pc;
    int red, green, blue;  // bytes
  };
  for (const Case& c :
       {Case{0, 0, 0, 0}, Case{1, 0, 0, 0xAA}, Case{6, 0xAA, 0x55, 0}, Case{7, 0xAA, 0xAA, 0xAA},
        Case{8, 0x55, 0x55, 0x55}, Case{14, 0xFF, 0xFF, 0x55}, Case{15, 0xFF, 0xFF, 0xFF}}) {
    SCOPED_TRACE(c.pc);
    const Rgb1000 rgb = vgaColor(c.pc);
    EXPECT_EQ(rgb.red * 255 / 1000, c.red);
    EXPECT_EQ(rgb.green * 255 / 1000, c.green);
    EXPECT_EQ(rgb.blue * 255 / 1000, c.blue);
  }
  EXPECT_EQ(vgaColor(6), (Rgb1000{667, 334, 0}));
}

}  // namespace
}  // namespace lm
