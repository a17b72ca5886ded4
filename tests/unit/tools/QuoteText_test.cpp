#include "QuoteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryReport.h"

namespace lm {
namespace {

std::string pad(std::string text, std::size_t width) { return text.append(width - text.size(), ' '); }

TEST(WrapQuote, FillsFiveLinesOf26GreedilyOrRefuses) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // empty: refused
  } cases[] = {
      {"one short line", "Brevity is the soul of wit.", {"Brevity is the soul of", "wit."}},
      {"a line of exactly 26", "abcdefghij klmnopqrs tuvwx yz", {"abcdefghij klmnopqrs tuvwx", "yz"}},
      {"runs of blanks count as one", "  a    b  ", {"a b"}},
      {"a word of 26 fits", std::string(26, 'w'), {std::string(26, 'w')}},
      {"a word of 27 does not", std::string(27, 'w'), {}},
      {"five full lines fit",
       "aaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbb cccccccccccccccccccccccccc "
       "dddddddddddddddddddddddddd eeeeeeeeeeeeeeeeeeeeeeeeee",
       {std::string(26, 'a'), std::string(26, 'b'), std::string(26, 'c'), std::string(26, 'd'),
        std::string(26, 'e')}},
      {"a sixth line does not",
       "aaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbb cccccccccccccccccccccccccc "
       "dddddddddddddddddddddddddd eeeeeeeeeeeeeeeeeeeeeeeeee f",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    if (!c.lines.empty()) {
      for (const std::string& line : c.lines) expected.push_back(pad(line, 26));
      expected.resize(5, std::string(26, ' '));
    }
    EXPECT_EQ(wrapQuote(c.text), expected);
  }
}

TEST(ParseQuoteText, JoinsTheLinesOfAQuoteAndSkipsCommentsAndBlankLines) {
  const LibraryText library = parseQuoteText(
      "\xEF\xBB\xBF# a library\r\n"
      "\n"
      "  Some are born great,\r\n"
      "some achieve   greatness.\n"
      "--   William Shakespeare  \n"
      "# between quotes\n"
      "\n"
      "\n"
      "Caf\xC3\xA9 \xC3\xA0 la carte.\n"
      "-- Anon\n");
  ASSERT_TRUE(library.errors.empty()) << library.errors.front().reason;
  ASSERT_EQ(library.quoteCount(), 2);
  EXPECT_EQ(library.records.substr(0, 160), pad("Some are born great, some", 26) +
                                                pad("achieve greatness.", 26) + std::string(78, ' ') +
                                                pad("William Shakespeare", 30));
  // UTF-8 becomes code page 437: é is 82, à is 85.
  EXPECT_EQ(library.records.substr(160, 26), pad("Caf\x82 \x85 la carte.", 26));
}

TEST(ParseQuoteText, ReportsEveryRefusedQuoteWithItsLineAndKeepsNoRecord) {
  const struct {
    const char* what;
    std::string text;
    int line;
    std::string reason;
  } cases[] = {
      {"too long", "# c\n" + std::string(6, 'x') + "\n" + std::string(140, 'y') + "\n-- A\n", 2,
       "the quote does not fit in five lines of 26 characters"},
      {"a word longer than a line", "Supercalifragilisticexpialidocious.\n-- Mary\n", 1,
       "the quote does not fit in five lines of 26 characters"},
      {"author too long", "Short.\n-- " + std::string(31, 'a') + "\n", 2,
       "the author has 31 characters; at most 30 fit"},
      {"no author line", "A quote\nwith no author.\n", 1,
       "the quote has no author line (\"-- Author\") as its last line"},
      {"an empty author", "Quote.\n--\n", 2, "the author line names no one"},
      {"two quotes run together", "One.\n-- A\nTwo.\n-- B\n", 3,
       "text follows the author line; separate quotes with a blank line"},
      {"an author alone", "-- Nobody\n", 1, "an author line with no quote before it"},
      {"no letter", "1, 2, 3?\n-- Count\n", 1, "the quote has no letter to solve"},
      {"not in code page 437", "Price: 5 \xE2\x82\xAC.\n-- Shop\n", 1,
       "character \"\xE2\x82\xAC\" (U+20AC) is not in code page 437"},
      {"a picture of a control code", "Smile \xE2\x98\xBA\n-- Face\n", 1,
       "character \"\xE2\x98\xBA\" (U+263A) cannot be shown in a quote"},
      {"a control character", "Ring\x07\n-- Bell\n", 1, "control character U+0007 is not allowed"},
      {"broken UTF-8", "Caf\xC3\n-- Anon\n", 1, "the text is not valid UTF-8"},
      {"an overlong form", "Slash \xC0\xAF\n-- Anon\n", 1, "the text is not valid UTF-8"},
      {"a bad author character", "Fine.\n-- \xE2\x82\xAC\n", 2,
       "character \"\xE2\x82\xAC\" (U+20AC) is not in code page 437"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LibraryText library = parseQuoteText("Good quote.\n-- Good\n\n" + c.text);
    ASSERT_EQ(library.errors.size(), 1U);
    EXPECT_EQ(library.errors[0].line - 3, c.line);
    EXPECT_EQ(library.errors[0].reason, c.reason);
    EXPECT_TRUE(library.records.empty());
  }
  // Not just the first error is told.
  const LibraryText two = parseQuoteText("No author.\n\nAlso none.\n");
  ASSERT_EQ(two.errors.size(), 2U);
  EXPECT_EQ(two.errors[1].line, 3);
}

TEST(ParseQuoteText, TextWithNoQuoteAtAllIsRefused) {
  for (const char* text : {"", "\n\n", "# nothing\n"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    const LibraryText library = parseQuoteText(text);
    ASSERT_EQ(library.errors.size(), 1U);
    EXPECT_EQ(library.errors[0].reason, "the text holds no quote");
  }
}

TEST(LibraryAsText, GivesBackATextThatBuildsTheSameLibrary) {
  const std::string text =
      "What's in a name? That which we call a rose by any other name would smell as sweet.\n"
      "-- William Shakespeare\n"
      "\n"
      "\xC2\xBF Qu\xC3\xA9 tal? \xE2\x96\x88\n"
      "-- \xC3\x89mile\n";
  const LibraryText library = parseQuoteText(text);
  ASSERT_TRUE(library.errors.empty());
  const std::string listed = libraryAsText(library.records);
  EXPECT_EQ(listed, text);
  EXPECT_EQ(parseQuoteText(listed).records, library.records);
}

}  // namespace
}  // namespace lm
