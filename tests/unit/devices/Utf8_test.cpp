#include "devices/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace lm {
namespace {

TEST(DecodeUtf8, TakesOnlyWellFormedSequences) {
  const struct {
    std::string text;
    std::optional<char32_t> decoded;
  } cases[] = {
      {"A", U'A'},
      {"\xC2\x80", 0x80},
      {"\xDF\xBF", 0x7FF},
      {"\xE0\xA0\x80", 0x800},
      {"\xED\x9F\xBF", 0xD7FF},
      {"\xEE\x80\x80", 0xE000},
      {"\xF0\x90\x80\x80", 0x10000},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
      {"\x80", std::nullopt},              // a stray continuation byte
      {"\xC1\xBF", std::nullopt},          // overlong
      {"\xE0\x9F\xBF", std::nullopt},      // overlong
      {"\xF0\x8F\xBF\xBF", std::nullopt},  // overlong
      {"\xED\xA0\x80", std::nullopt},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // beyond Unicode
      {"\xF5\x80\x80\x80", std::nullopt},
      {"\xE2\x82", std::nullopt},  // cut short at the end
      {"\xE2(\xAC", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::size_t at = 0;
    EXPECT_EQ(decodeUtf8(c.text, at), c.decoded);
    EXPECT_EQ(at, c.decoded ? c.text.size() : 0U);
  }
}

TEST(IsControlCharacter, IsC0DelAndC1) {
  for (const char32_t c : {U'\0', U'\n', U'\x1F', U'\x7F', U'\x80', U'\x85', U'\x9F'})
    EXPECT_TRUE(isControlCharacter(c)) << static_cast<unsigned>(c);
  for (const char32_t c : {U' ', U'~', U'\xA0', U'\u2028', U'\u202E'})
    EXPECT_FALSE(isControlCharacter(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace lm
