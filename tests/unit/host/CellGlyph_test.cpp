#include "host/CellGlyph.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "devices/Cp437.h"
#include "support/ScopedLocale.h"

namespace lm {
namespace {

// Whatever a file holds, no byte may reach the terminal as a control
// character (C0, DEL or C1): it would move the cursor, retitle the window...
TEST(CellGlyph, NoByteIsSentAsAControlCharacter) {
  for (bool unicode : {true, false}) {
    for (int byte = 0; byte < 256; ++byte) {
      SCOPED_TRACE(std::to_string(byte) + (unicode ? " unicode" : " ascii"));
      const CellGlyph glyph = cellGlyph(static_cast<std::uint8_t>(byte), unicode);
      EXPECT_GE(glyph.ch, 0x20U);
      EXPECT_FALSE(glyph.ch >= 0x7F && glyph.ch < 0xA0);
      if (!unicode) {
        EXPECT_LT(glyph.ch, 0x7FU);
      }
    }
  }
}

TEST(CellGlyph, UnicodeShowsEveryByteByItsOwnGlyph) {
  EXPECT_EQ(cellGlyph(0x1B, true), (CellGlyph{U'←', false}));
  EXPECT_EQ(cellGlyph(0x00, true), (CellGlyph{U' ', false}));
  EXPECT_EQ(cellGlyph(0xC9, true), (CellGlyph{U'╔', false}));
  EXPECT_EQ(cellGlyph('A', true), (CellGlyph{U'A', false}));
}

// The glyph of each byte must take one column, or the rows of the screen
// would shift. glibc's C.UTF-8 is what the game runs under by default.
TEST(CellGlyph, EveryUnicodeGlyphIsOneColumnWide) {
  const test::ScopedLocale locale("C.UTF-8");
  if (!locale.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(byte)))), 1);
  }
}

TEST(CellGlyph, WithoutUnicodeBoxesUseLineDrawingAndTheRestAsciiStandIns) {
  struct Case {
    std::uint8_t byte;
    CellGlyph glyph;
  };
  const Case cases[] = {
      {0xC9, {U'l', true}},   // ╔
      {0xBB, {U'k', true}},   // ╗
      {0xC8, {U'm', true}},   // ╚
      {0xBC, {U'j', true}},   // ╝
      {0xCD, {U'q', true}},   // ═
      {0xBA, {U'x', true}},   // ║
      {0xB1, {U'a', true}},   // ▒
      {0xDB, {U'0', true}},   // █
      {0x82, {U'e', false}},  // é
      {0x1B, {U'<', false}},  // ←
      {0x00, {U' ', false}}, {'Z', {U'Z', false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(cellGlyph(c.byte, false), c.glyph);
  }
}

}  // namespace
}  // namespace lm
