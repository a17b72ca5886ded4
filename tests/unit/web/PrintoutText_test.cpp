#include "web/PrintoutText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lm {
namespace {

TEST(PrintoutText, LaysOutThePrinterStream) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Caf\x82\r\n", "Caf\xC3\xA9\n"},
      {"\xC9\xCD\xBB\r\n", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n"},
      {"one\r\ntwo\r\n\x0c", "one\ntwo\n\x0c"},
      {"page 1\x0cpage 2\x0c", "page 1\x0cpage 2\x0c"},
      {"abc\rX", "Xbc"},
      {"abc\b\bY", "aYc"},
      {"\bA", "A"},
      {"a\tb", "a\tb"},
      {std::string("\x00z", 2), " z"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(printoutText(c.bytes), c.text);
  }
}

// The two pages of the terminal game's printout of a known puzzle.
TEST(PrintoutText, TheGamesPrintoutIsTwoPagesOfEightyColumns) {
  const auto file = std::filesystem::path(LM_TEST_DATA_DIR) / "unit/print/printout.expected";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string text = printoutText(bytes);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\f');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\n' && text[at] != '\f') continue;
    std::size_t glyphs = 0;
    for (std::size_t i = lineStart; i < at; ++i)
      glyphs += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    EXPECT_LE(glyphs, 80u) << text.substr(lineStart, at - lineStart);
    lineStart = at + 1;
  }
  EXPECT_NE(text.find("Caf\xC3\xA9 au lait."), std::string::npos);
}

}  // namespace
}  // namespace lm
