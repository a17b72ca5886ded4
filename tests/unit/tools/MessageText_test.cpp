#include "MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

TEST(ShownInMessage, EscapesWhatATerminalWouldActOn) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain/path.txt", "plain/path.txt"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"two\nlines", "two\\u000Alines"},
      {"\x1B[2J", "\\u001B[2J"},
      {"del\x7F", "del\\u007F"},
      {"next\xC2\x85line", "next\\u0085line"},
      {"line\xE2\x80\xA8sep", "line\\u2028sep"},
      {"evil\xE2\x80\xAEtxt.exe", "evil\\u202Etxt.exe"},
      {"zero\xE2\x80\x8Bwidth", "zero\\u200Bwidth"},
      {"\xEF\xBB\xBF"
       "bom",
       "\\uFEFFbom"},
      {"tag\xF3\xA0\x80\x81", "tag\\U000E0001"},
      {"latin1 \xE9t\xE9", "latin1 \\xE9t\\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(shownInMessage(c.text), c.shown);
  }
}

TEST(CodePointName, HasAtLeastFourDigits) {
  EXPECT_EQ(codePointName(0x7), "U+0007");
  EXPECT_EQ(codePointName(0xE9), "U+00E9");
  EXPECT_EQ(codePointName(0x20AC), "U+20AC");
  EXPECT_EQ(codePointName(0x1F600), "U+1F600");
  EXPECT_EQ(codePointName(0x10FFFF), "U+10FFFF");
}

}  // namespace
}  // namespace lm
