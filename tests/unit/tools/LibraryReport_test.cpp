#include "LibraryReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "QuoteText.h"

namespace lm {
namespace {

std::string recordOf(const std::string& text) {
  const LibraryText library = parseQuoteText(text);
  EXPECT_TRUE(library.errors.empty());
  return library.records;
}

TEST(CheckLibrary, ASoundLibraryHasNoProblemAndNotesItsShownMarks) {
  const std::string bytes = recordOf("Why not? Go!\n-- A\n\nPlain.\n-- B\n\nAnd why?\n-- C\n");
  const LibraryCheck check = checkLibrary(bytes);
  EXPECT_EQ(check.records, 3);
  EXPECT_TRUE(check.problems.empty());
  ASSERT_EQ(check.notes.size(), 1U);
  EXPECT_EQ(check.notes[0],
            "characters that show as marks, with no cell to solve:\n"
            "  \"!\" in 1 record (1)\n"
            "  \"?\" in 2 records (1, 3)");
}

TEST(CheckLibrary, FindsWhatTheGameCannotUse) {
  const std::string good = recordOf("Fine.\n-- A\n");
  std::string letterless = std::string(130, '.') + std::string(30, 'X');
  std::string withControl = good;
  withControl[3] = '\x01';
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> problems;
    std::size_t notes;
  } cases[] = {
      {"empty", "", {"no whole record: the game will draw from its built-in library"}, 0},
      {"shorter than a record",
       std::string(100, 'a'),
       {"no whole record: the game will draw from its built-in library",
        "bytes 0 to 99 are a partial record of 100 bytes, never drawn"},
       0},
      {"a trailing piece",
       good + "abc",
       {"bytes 160 to 162 are a partial record of 3 bytes, never drawn"},
       0},
      {"a letterless record", good + letterless, {"record 2 has no letter: never drawn"}, 0},
      {"a control character", withControl, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LibraryCheck check = checkLibrary(c.bytes);
    EXPECT_EQ(check.problems, c.problems);
    EXPECT_EQ(check.notes.size(), c.notes);
  }
}

TEST(ListLibrary, ShowsEachRecordWithItsNumberAsTheBoardLaysItOut) {
  std::string bytes = recordOf("Caf\xC3\xA9 society.\n-- Someone\n") + std::string(160, '\0') + "xy";
  bytes[5] = '\x07';  // shows as a blank, never rings
  EXPECT_EQ(listLibrary(bytes),
            "#1\n"
            "|Caf\xC3\xA9  ociety.             |\n"
            "|                          |\n"
            "|                          |\n"
            "|                          |\n"
            "|                          |\n"
            "-- Someone\n"
            "\n"
            "#2  (no letter: never drawn)\n"
            "|                          |\n"
            "|                          |\n"
            "|                          |\n"
            "|                          |\n"
            "|                          |\n"
            "-- \n"
            "\n"
            "(bytes 320 to 321 are a partial record of 2 bytes, never drawn)\n");
}

// However many records lack a letter, the check names the first ten and
// counts the rest; a run of zero records (the holes of a sparse file) counts
// as its records.
TEST(CheckLibrary, NamesTheFirstFewLetterlessRecordsOfAnyNumber) {
  const std::string good = recordOf("Fine.\n-- A\n");
  LibraryChecker checker;
  checker.record(1, good);
  checker.zeroRecords(2, 5);
  checker.record(7, std::string(160, '.'));
  checker.zeroRecords(8, std::int64_t{1} << 30);
  const LibraryCheck check = checker.finish(((std::int64_t{1} << 30) + 7) * 160);
  EXPECT_EQ(check.records, (std::int64_t{1} << 30) + 7);
  ASSERT_EQ(check.problems.size(), 1U);
  EXPECT_EQ(check.problems[0], "records 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and " +
                                   std::to_string((std::int64_t{1} << 30) - 4) +
                                   " more have no letter: never drawn");
}

// Records of zero bytes in a row are one entry of the listing, whether they
// were read or skipped as a hole; one alone is listed as itself.
TEST(ListLibrary, ListsARunOfZeroRecordsAsOneEntry) {
  const std::string good = recordOf("Fine.\n-- A\n");
  const std::string zero(160, '\0');
  std::ostringstream out;
  LibraryListing listing(out);
  RecordVisitor& visitor = listing;
  visitor.record(1, zero);
  visitor.record(2, good);
  visitor.record(3, zero);
  visitor.zeroRecords(4, 1000);
  visitor.record(1004, zero);
  visitor.record(1005, good);
  listing.finish(1005 * 160 + 1);
  const std::string text = out.str();
  EXPECT_EQ(text.find("#1  (no letter: never drawn)\n|"), 0U) << text;
  EXPECT_NE(
      text.find("\n\n#3 to #1004  (1002 records of zero bytes, no letter: never drawn)\n\n#1005\n|Fine."),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\n\n(bytes 160800 to 160800 are a partial record of 1 bytes, never drawn)\n"),
            std::string::npos)
      << text;
}

TEST(CheckLibrary, LooksAtTheAuthorOfEveryRecordThatCanBeDrawn) {
  const std::string good = recordOf("Fine.\n-- A\n");
  std::string blankAuthor = good;
  blankAuthor.replace(130, 30, std::string(30, ' '));
  std::string zeroAuthor = good;
  zeroAuthor.replace(130, 30, std::string(30, '\0'));
  std::string ringingAuthor = good;
  ringingAuthor[131] = '\x07';
  const LibraryCheck check = checkLibrary(good + blankAuthor + zeroAuthor + ringingAuthor);
  EXPECT_TRUE(check.problems.empty());
  EXPECT_EQ(check.notes, (std::vector<std::string>{
                             "control characters, shown as blanks, in the author of records 3, 4",
                             "no author shown, in records 2, 3",
                         }));
}

// A record of zero bytes is one that is never drawn, whether it lies on the
// disk or in a hole; nothing else is said of it.
TEST(CheckLibrary, ReportsZeroRecordsTheSameOnDiskAndAsHoles) {
  const std::string good = recordOf("Fine.\n-- A\n");
  const std::string zero(160, '\0');
  LibraryChecker onDisk;
  onDisk.record(1, good);
  for (std::int64_t r = 2; r <= 20; ++r) onDisk.record(r, zero);
  LibraryChecker holes;
  holes.record(1, good);
  holes.zeroRecords(2, 19);
  const LibraryCheck fromDisk = onDisk.finish(std::int64_t{20} * 160);
  const LibraryCheck fromHoles = holes.finish(std::int64_t{20} * 160);
  EXPECT_EQ(fromDisk.problems, fromHoles.problems);
  EXPECT_EQ(fromDisk.notes, fromHoles.notes);
  EXPECT_EQ(fromDisk.problems,
            (std::vector<std::string>{
                "records 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 9 more have no letter: never drawn"}));
  EXPECT_TRUE(fromDisk.notes.empty());
}

}  // namespace
}  // namespace lm
