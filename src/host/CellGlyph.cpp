#include "host/CellGlyph.h"

#include <string_view>

#include "devices/Cp437.h"

namespace lm {
namespace {

// Stand-ins for 0x00-0x1F, then 0x7F-0xFF, sixteen to a line.
constexpr std::string_view kLowStandIns =
    " @@****.oOo0+dd*"
    "><|!PS_|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    ":%#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsmtFTOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

// Line-drawing letters for 0xB0-0xDF: shades, single and double lines, blocks.
constexpr std::uint8_t kFirstBox = 0xB0;
constexpr std::uint8_t kLastBox = 0xDF;
constexpr std::string_view kBoxLetters =
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000";
static_assert(kBoxLetters.size() == kLastBox - kFirstBox + 1);

}  // namespace

char asciiStandIn(std::uint8_t byte) {
  if (byte < 0x20) return kLowStandIns[byte];
  if (byte == 0x7F) return '^';
  if (byte > 0x7F) return kHighStandIns[byte - 0x80];
  return static_cast<char>(byte);
}

CellGlyph cellGlyph(std::uint8_t byte, bool unicode) {
  if (unicode) return {cp437Glyph(byte), false};
  if (byte >= kFirstBox && byte <= kLastBox) {
    return {static_cast<char32_t>(kBoxLetters[byte - kFirstBox]), true};
  }
  return {static_cast<char32_t>(asciiStandIn(byte)), false};
}

}  // namespace lm
