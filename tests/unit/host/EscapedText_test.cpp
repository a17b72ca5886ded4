#include "host/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

TEST(EscapedText, ControlCharactersShowAsHexAndTheRestStays) {
  struct Case {
    std::string text;
    std::string line;   // escapedLine
    std::string lines;  // escapedLines
  };
  const Case cases[] = {
      {"lp: no default destination\n", "lp: no default destination\\x0a", "lp: no default destination\n"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {std::string("a\x00\r\t\x7f z", 7), "a\\x00\\x0d\\x09\\x7f z", "a\\x00\\x0d\\x09\\x7f z"},
      {"caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x96\xa8", "caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x96\xa8",
       "caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x96\xa8"},  // UTF-8 stays
      {"\xc2\x9b"
       "2J\xc2\x85",
       "\\xc2\\x9b2J\\xc2\\x85", "\\xc2\\x9b2J\\xc2\\x85"},  // C1 codes in UTF-8
      {"\x9b"
       "2J \xff \xc3",
       "\\x9b2J \\xff \\xc3", "\\x9b2J \\xff \\xc3"},  // bytes outside UTF-8
      {"\xc0\x9b \xe0\x80\x9b \xed\xa0\x80", "\\xc0\\x9b \\xe0\\x80\\x9b \\xed\\xa0\\x80",
       "\\xc0\\x9b \\xe0\\x80\\x9b \\xed\\xa0\\x80"},  // overlong forms and a surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(escapedLine(c.text), c.line);
    EXPECT_EQ(escapedLines(c.text), c.lines);
  }
}

}  // namespace
}  // namespace lm
