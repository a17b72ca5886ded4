#include "QuoteText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "LibraryReport.h"

namespace lm {
namespace {

using namespace std::string_literals;

std::string pad(std::string text, std::size_t width) { return text.append(width - text.size(), ' '); }

std::string repeated(std::string_view text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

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
      {"too long", "# c\n" + std::string(6, 'x') + "\n" + std::string(140, 'y') + "\n-- A\n", 3,
       "the word \"yyyyyyyyyyyyyyyyyyyyyyyyyy...\" has 140 characters; a line holds 26"},
      {"too many lines", "# c\n" + std::string(6, 'x') + "\n" + repeated("yyyyyyyyy ", 14) + "\n-- A\n", 2,
       "the quote does not fit in five lines of 26 characters"},
      {"a word longer than a line", "Supercalifragilisticexpialidocious.\n-- Mary\n", 1,
       "the word \"Supercalifragilisticexpialidocious.\" has 35 characters; a line holds 26"},
      {"author too long", "Short.\n-- " + std::string(31, 'a') + "\n", 2,
       "the author has 31 characters; at most 30 fit"},
      {"no author line", "A quote\nwith no author.\n", 1,
       "the quote has no author line (\"-- Author\") as its last line"},
      {"an empty author", "Quote.\n--\n", 2, "the author line names no one"},
      {"two quotes run together", "One.\n-- A\nTwo.\n-- B\n", 3,
       "text follows the author line; separate quotes with a blank line"},
      {"text after the author line", "One.\n-- A\nmore text.\n", 3,
       "text follows the author line; separate quotes with a blank line"},
      {"a first line that reads as a comment", "  # hashtag\nrest.\n-- A\n", 1,
       "the quote starts with \"#\", which reads as a comment"},
      {"an author alone", "-- Nobody\n", 1, "an author line with no quote before it"},
      {"no letter", "1, 2, 3?\n-- Count\n", 1, "the quote has no letter to solve"},
      {"not in code page 437", "Price: 5 \xE2\x82\xAC.\n-- Shop\n", 1,
       "character \"\xE2\x82\xAC\" (U+20AC) is not in code page 437"},
      {"a picture of a control code", "Smile \xE2\x98\xBA\n-- Face\n", 1,
       "character \"\xE2\x98\xBA\" (U+263A) cannot be shown in a quote"},
      {"a control character", "Ring\x07\n-- Bell\n", 1, "control character U+0007 is not allowed"},
      {"broken UTF-8", "Caf\xC3\n-- Anon\n", 1, "the text is not valid UTF-8"},
      {"an overlong form", "Slash \xC0\xAF\n-- Anon\n", 1, "the text is not valid UTF-8"},
      {"a code point above U+FFFF", "Smile \xF0\x9F\x98\x80\n-- A\n", 1,
       "character \"\xF0\x9F\x98\x80\" (U+1F600) is not in code page 437"},
      // Characters a terminal acts on are named, never shown.
      {"a C1 control", "Next \xC2\x85line\n-- A\n", 1, "character U+0085 is not in code page 437"},
      {"a line separator", "Next \xE2\x80\xA8line\n-- A\n", 1, "character U+2028 is not in code page 437"},
      {"a right-to-left override", "Turn \xE2\x80\xAEme\n-- A\n", 1,
       "character U+202E is not in code page 437"},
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

TEST(ParseQuoteText, NamesTheColumnOfAFaultyCharacter) {
  const struct {
    std::string text;
    std::int64_t line;
    std::int64_t column;
  } cases[] = {
      {"ab\xC3 c\n-- A\n", 1, 3},
      // Columns count characters, a tab and an accented letter as one each.
      {"\t Caf\xC3\xA9 \xE2\x82\xAC\n-- A\n", 1, 8},
      {"Fine.\n-- \x07\n", 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const LibraryText library = parseQuoteText(c.text);
    ASSERT_EQ(library.errors.size(), 1U);
    EXPECT_EQ(library.errors[0].line, c.line);
    EXPECT_EQ(library.errors[0].column, c.column);
  }
}

TEST(ParseQuoteText, ATabAfterTheDashesOfTheAuthorLineIsABlank) {
  for (const char* author : {"--\tMark Twain", "-- \t Mark Twain\t", "\t--\t\tMark Twain"}) {
    SCOPED_TRACE(author);
    const LibraryText library = parseQuoteText(std::string("Quote.\n") + author + "\n");
    ASSERT_TRUE(library.errors.empty()) << library.errors.front().reason;
    EXPECT_EQ(library.records.substr(130), pad("Mark Twain", 30));
  }
}

// Gives the text, then as much more as is asked for, counting the reads.
class EndlessSource : public TextSource {
 public:
  explicit EndlessSource(std::string head) : head_(std::move(head)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    ++reads;
    const std::size_t n = std::min(size, head_.size());
    std::memcpy(buffer, head_.data(), n);
    head_.erase(0, n);
    if (n > 0) return n;
    std::memset(buffer, 'a', size);
    return size;
  }
  int reads = 0;

 private:
  std::string head_;
};

struct CollectedText : QuoteTextVisitor {
  void quote(const TextQuote& quote) override { quotes.push_back(quote); }
  void error(const TextError& error) override { errors.push_back(error); }
  std::vector<TextQuote> quotes;
  std::vector<TextError> errors;
};

TEST(ReadQuoteText, StopsAtOnceOnBinaryInput) {
  const struct {
    const char* what;
    std::string head;
    std::int64_t line;
    const char* reason;
  } cases[] = {
      {"a NUL byte", "Fine.\n-- A\n\nAb\0c"s, 4,
       "the text holds a NUL byte: it is binary (or UTF-16), not a text of quotes"},
      {"UTF-16 without a byte order mark", "Q\0u\0o\0"s, 1,
       "the text holds a NUL byte: it is binary (or UTF-16), not a text of quotes"},
      {"UTF-16, little end first", "\xFF\xFEQ\0"s, 1,
       "the text is UTF-16, with a byte order mark; build takes UTF-8"},
      {"UTF-16, big end first", "\xFE\xFF\0Q"s, 1,
       "the text is UTF-16, with a byte order mark; build takes UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EndlessSource source(c.head);
    CollectedText text;
    readQuoteText(source, text);
    ASSERT_EQ(text.errors.size(), 1U);
    EXPECT_EQ(text.errors[0].line, c.line);
    EXPECT_EQ(text.errors[0].reason, c.reason);
    EXPECT_LE(source.reads, 2);
  }
}

// However long a line is, only what can fit is kept: a run of blanks counts
// as one, and a longer word cannot fit at all.
TEST(ReadQuoteText, ReadsLinesOfAnyLengthByWhatCanFit) {
  const LibraryText spaced = parseQuoteText("Far" + std::string(1000000, ' ') + "\t apart.\n-- A\n");
  ASSERT_TRUE(spaced.errors.empty()) << spaced.errors.front().reason;
  EXPECT_EQ(spaced.records.substr(0, 26), pad("Far apart.", 26));

  const LibraryText longLine = parseQuoteText("Short.\n" + repeated("word ", 200000) + "\n-- A\n");
  ASSERT_EQ(longLine.errors.size(), 1U);
  EXPECT_EQ(longLine.errors[0].reason, "the quote does not fit in five lines of 26 characters");

  const LibraryText longAuthor = parseQuoteText("Short.\n-- " + repeated("Name ", 100000) + "\n");
  ASSERT_EQ(longAuthor.errors.size(), 1U);
  EXPECT_EQ(longAuthor.errors[0].line, 2);
  EXPECT_EQ(longAuthor.errors[0].reason, "the author has more than 30 characters");
}

// Lines are counted past 2^31, where a 32-bit count would turn negative.
TEST(ReadQuoteText, CountsLinesPastTwoToThe31) {
  constexpr std::int64_t kEmptyLines = (std::int64_t{1} << 31) + 5;
  class EmptyLines : public TextSource {
   public:
    std::size_t read(char* buffer, std::size_t size) override {
      if (left_ == 0) {
        const std::size_t n = std::min(size, tail_.size());
        std::memcpy(buffer, tail_.data(), n);
        tail_.erase(0, n);
        return n;
      }
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left_, static_cast<std::int64_t>(size)));
      std::memset(buffer, '\n', n);
      left_ -= static_cast<std::int64_t>(n);
      return n;
    }

   private:
    std::int64_t left_ = kEmptyLines;
    std::string tail_ = "No author.\n";
  } source;
  CollectedText text;
  readQuoteText(source, text);
  ASSERT_EQ(text.errors.size(), 1U);
  EXPECT_EQ(text.errors[0].line, kEmptyLines + 1);
}

TEST(ReadQuoteText, TellsWhichQuotesHaveASourceLineDirectlyBeforeThem) {
  StringTextSource source(
      "# source: Hamlet, act 1, scene 3 (1603)\n"
      "This above all.\n"
      "-- William Shakespeare\n"
      "\n"
      "# source:   \n"
      "An empty source.\n"
      "-- A\n"
      "\n"
      "# source: a blank line between\n"
      "\n"
      "Not directly before.\n"
      "-- B\n"
      "\n"
      "# a note\n"
      "# source: Analects 15.10\n"
      "  Indented, after a note.\n"
      "-- Confucius\n"
      "\n"
      "# source: refused, but sourced\n"
      "No author.\n");
  CollectedText text;
  readQuoteText(source, text);
  ASSERT_EQ(text.quotes.size(), 5U);
  const bool sourced[] = {true, false, false, true, true};
  const std::int64_t lines[] = {2, 6, 11, 16, 20};
  for (std::size_t i = 0; i < text.quotes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text.quotes[i].hasSource, sourced[i]);
    EXPECT_EQ(text.quotes[i].line, lines[i]);
    EXPECT_EQ(text.quotes[i].record.empty(), i == 4);
  }
}

// Any text that builds gives a library whose text, listed and built again,
// gives the same bytes: texts drawn from the characters that play a part in
// the format (comments, author dashes, blanks, tabs, marks).
TEST(LibraryAsText, RoundTripsEveryLibraryThatBuildMakes) {
  const std::string pieces[] = {"a",  "B",   "word", " ", "  ", "\t", "#",       "-",
                                "--", "-- ", "--\t", ".", ",",  "'",  "\xC3\xA9"};
  std::mt19937 random(20261224);
  const auto words = [&](std::size_t most) {
    std::string line;
    for (std::size_t n = 1 + random() % most; n > 0; --n) line += pieces[random() % std::size(pieces)];
    return line;
  };
  int built = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (std::size_t quotes = 1 + random() % 3; quotes > 0; --quotes) {
      if (random() % 2 == 0) text += "# source: x\n";
      for (std::size_t lines = 1 + random() % 3; lines > 0; --lines) text += words(8) + "\n";
      text += (random() % 2 == 0 ? "-- " : "--\t") + words(3) + "\n\n";
    }
    const LibraryText library = parseQuoteText(text);
    if (!library.errors.empty()) continue;
    ++built;
    const std::string listed = libraryAsText(library.records);
    const LibraryText again = parseQuoteText(listed);
    ASSERT_TRUE(again.errors.empty())
        << testing::PrintToString(text) << " listed as " << testing::PrintToString(listed) << ": "
        << again.errors.front().reason;
    ASSERT_EQ(again.records, library.records) << testing::PrintToString(text);
  }
  EXPECT_GT(built, 200);
}

}  // namespace
}  // namespace lm
