#include "LibraryCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

using test::runTool;
using test::ToolRun;

class LibraryCommandsTest : public ::testing::Test {
 protected:
  test::ScratchDirectory dir;
  std::string path(const char* name) const { return (dir / name).string(); }
};

TEST_F(LibraryCommandsTest, UsageErrorsExitWith2AndHelpWith0) {
  const std::vector<std::vector<std::string>> usageErrors = {
      {},
      {"frobnicate"},
      {"build"},
      {"build", "q.txt"},
      {"build", "q.txt", "-o"},
      {"build", "a", "b", "-o", "c"},
      {"build", "q.txt", "-x", "-o", "m.dat"},
      {"list"},
      {"list", "a", "b"},
      {"check"},
      {"check", "a", "b"},
      {"check", "--text"},
      {"build", "q.txt", "-o", "a.dat", "-o", "b.dat"},
      {"build", "q.txt", "-o", "--cpp", "x.cpp"},
      {"build", "q.txt", "-o", "-"},
      {"build", "--strict", "--strict", "q.txt", "-o", "a.dat"},
      {"build", "-o", "a.dat", "--", "q.txt", "--cpp"},
      {"list", "--text", "--text", "a.dat"},
      {"list", "-"},
      {"--version", "extra"},
      {"--help", "extra"},
  };
  for (const auto& args : usageErrors) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, kToolUsage);
    EXPECT_NE(run.err.find("Usage:"), std::string::npos);
  }
  const ToolRun help = runTool({"--help"});
  EXPECT_EQ(help.status, kToolOk);
  EXPECT_NE(help.out.find("build [--strict] QUOTES.txt -o mosai.dat"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  // Each command tells its own usage, whatever else is on the line.
  const struct {
    std::vector<std::string> args;
    const char* usage;
  } commandHelp[] = {
      {{"build", "--help"}, "lettermosaic-library build [--strict]"},
      {{"list", "x.dat", "--help"}, "lettermosaic-library list [--text]"},
      {{"check", "-h"}, "lettermosaic-library check mosai.dat\n  lettermosaic-library check --text"},
  };
  for (const auto& c : commandHelp) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.status, kToolOk);
    EXPECT_EQ(run.out.find(std::string("Usage:\n  ") + c.usage), 0U) << run.out;
    EXPECT_TRUE(run.err.empty());
  }
}

// After "--" every argument is a file, whatever it looks like.
TEST_F(LibraryCommandsTest, TwoDashesEndTheOptions) {
  dir.write("-q.txt", "Fine.\n-- A\n");
  const test::WorkingDirectory here(dir.path());
  const ToolRun run = runTool({"build", "-o", "m.dat", "--", "-q.txt"});
  EXPECT_EQ(run.status, kToolOk) << run.err;
  EXPECT_EQ(dir.read("m.dat").size(), 160U);
}

TEST_F(LibraryCommandsTest, BuildWritesTheLibraryAndTheBuiltInSource) {
  dir.write("q.txt", "Well begun is half done.\n-- Aristotle\n\nTwo \"words\"?\n-- Me\n");
  const ToolRun run =
      runTool({"build", path("q.txt"), "-o", path("mosai.dat"), "--cpp", path("Builtin.cpp")});
  ASSERT_EQ(run.status, kToolOk) << run.err;
  EXPECT_EQ(run.out, path("mosai.dat") + ": 2 quotes\n");
  const std::string bytes = dir.read("mosai.dat");
  ASSERT_EQ(bytes.size(), 320U);
  EXPECT_EQ(bytes.substr(0, 24), "Well begun is half done.");
  EXPECT_EQ(fs::status(dir / "mosai.dat").permissions() & fs::perms::others_read, fs::perms::others_read);
  const std::string source = dir.read("Builtin.cpp");
  EXPECT_NE(source.find("std::string_view builtinLibrary()"), std::string::npos);
  EXPECT_NE(source.find(R"("Two \042words\042\077)"), std::string::npos);

  const ToolRun check = runTool({"check", path("mosai.dat")});
  EXPECT_EQ(check.status, kToolOk);
  EXPECT_NE(check.out.find("no problems found"), std::string::npos);
  const ToolRun list = runTool({"list", path("mosai.dat")});
  EXPECT_EQ(list.status, kToolOk);
  EXPECT_NE(list.out.find("#2\n|Two \"words\"?"), std::string::npos);
}

TEST_F(LibraryCommandsTest, ARefusedTextWritesNothingAndLeavesAnOldLibraryAsItWas) {
  dir.write("mosai.dat", "old library");
  dir.write("q.txt", "Fine.\n-- A\n\n" + std::string(200, 'x') + "\n-- B\n");
  const ToolRun run = runTool({"build", path("q.txt"), "-o", path("mosai.dat"), "--cpp", path("B.cpp")});
  EXPECT_EQ(run.status, kToolRejected);
  EXPECT_EQ(run.err,
            path("q.txt") +
                ":4: the word \"xxxxxxxxxxxxxxxxxxxxxxxxxx...\" has 200 characters; a line holds 26\n"
                "lettermosaic-library: 1 error; nothing written\n");
  EXPECT_EQ(dir.read("mosai.dat"), "old library");
  EXPECT_FALSE(fs::exists(dir / "B.cpp"));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(LibraryCommandsTest, UnreadableInputsAndUnwritableOutputsExitWith1) {
  dir.write("q.txt", "Fine.\n-- A\n");
  EXPECT_EQ(runTool({"build", path("missing.txt"), "-o", path("m.dat")}).status, kToolRejected);
  EXPECT_EQ(runTool({"build", path("q.txt"), "-o", path("no/such/dir/m.dat")}).status, kToolRejected);
  EXPECT_EQ(runTool({"list", path("missing.dat")}).status, kToolRejected);
  EXPECT_EQ(runTool({"check", dir.path().string()}).status, kToolRejected);
  ASSERT_EQ(::mkfifo(path("fifo.dat").c_str(), 0666), 0);
  EXPECT_EQ(runTool({"check", path("fifo.dat")}).status, kToolRejected);
}

TEST_F(LibraryCommandsTest, CheckExitsWith1OnAProblem) {
  dir.write("mosai.dat", std::string(170, 'a'));
  const ToolRun run = runTool({"check", path("mosai.dat")});
  EXPECT_EQ(run.status, kToolRejected);
  EXPECT_EQ(run.out, path("mosai.dat") +
                         ": 1 record\n"
                         "problem: bytes 160 to 169 are a partial record of 10 bytes, never drawn\n");
}

// A record of five lines and an author, each filled up with blanks.
std::string rawRecord(std::vector<std::string> lines, const std::string& author) {
  lines.resize(5);
  std::string bytes;
  for (auto& line : lines) bytes += line + std::string(26 - line.size(), ' ');
  return bytes + author + std::string(30 - author.size(), ' ');
}

// A library another program wrote: list --text gives the records that text
// can give, and build turns that text into exactly those records; each other
// record is named with the reason.
TEST_F(LibraryCommandsTest, ListAsTextOfAForeignLibraryBuildsTheSameRecordsOrSaysWhichItCannot) {
  const std::string wrapped = rawRecord({"Well begun is half done."}, "Aristotle");
  const std::string wrappedToo = rawRecord({"Brevity is the soul of", "wit."}, "Shakespeare");
  const struct {
    std::string record;
    const char* reason;  // empty: expressed
  } records[] = {
      {wrapped, ""},
      {rawRecord({"Well", "begun"}, "A"), "its lines are not laid out as build wraps its text"},
      {rawRecord({"  Indented."}, "B"), "its lines are not laid out as build wraps its text"},
      {rawRecord({"Two  blanks."}, "C"), "its lines are not laid out as build wraps its text"},
      {rawRecord({"# Reads as a comment."}, "D"), "its text would be refused"},
      {rawRecord({"...!"}, "E"), "it has no letter"},
      {std::string(160, '\0'), "it has no letter"},
      {wrappedToo, ""},
  };
  std::string library;
  for (const auto& r : records) library += r.record;
  dir.write("foreign.dat", library);

  const ToolRun listed = runTool({"list", "--text", path("foreign.dat")});
  EXPECT_EQ(listed.status, kToolRejected);
  for (std::size_t i = 0; i < std::size(records); ++i) {
    const std::string named = "record " + std::to_string(i + 1) + " cannot be written as text: ";
    const std::size_t at = listed.err.find(named);
    if (*records[i].reason == '\0') {
      EXPECT_EQ(at, std::string::npos) << listed.err;
    } else {
      ASSERT_NE(at, std::string::npos) << named << "\n" << listed.err;
      EXPECT_EQ(listed.err.compare(at + named.size(), std::strlen(records[i].reason), records[i].reason), 0)
          << listed.err;
    }
  }
  EXPECT_NE(listed.err.find("6 records left out of the text"), std::string::npos) << listed.err;

  dir.write("listed.txt", listed.out);
  const ToolRun rebuilt = runTool({"build", path("listed.txt"), "-o", path("again.dat")});
  ASSERT_EQ(rebuilt.status, kToolOk) << rebuilt.err;
  EXPECT_EQ(dir.read("again.dat"), wrapped + wrappedToo);
}

// An output that takes nothing, as a full disk; it counts how often it was
// asked to.
class FullOutput : public std::streambuf {
 public:
  int writes = 0;

 protected:
  int_type overflow(int_type) override {
    ++writes;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    ++writes;
    return 0;
  }
};

TEST_F(LibraryCommandsTest, EveryCommandFailsWhenItsOutputCannotBeWritten) {
  dir.write("q.txt", "Fine.\n-- A\n");
  ASSERT_EQ(runTool({"build", path("q.txt"), "-o", path("m.dat")}).status, kToolOk);
  std::string big;
  for (int i = 0; i < 10000; ++i) big += dir.read("m.dat");
  dir.write("big.dat", big);
  const std::vector<std::vector<std::string>> commands = {
      {"list", path("big.dat")},
      {"list", "--text", path("big.dat")},
      {"check", path("m.dat")},
      {"check", "--text", path("q.txt")},
      {"build", path("q.txt"), "-o", path("again.dat")},
      {"--help"},
      {"--version"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(testing::PrintToString(args));
    FullOutput full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(runLibraryTool(args, out, err), kToolRejected);
    EXPECT_EQ(err.str(), "lettermosaic-library: standard output: write error\n");
    // A listing stops at the first failed write.
    EXPECT_LE(full.writes, 2);
  }
}

TEST_F(LibraryCommandsTest, ListAsTextNamesATrailingPartialRecord) {
  dir.write("q.txt", "Fine.\n-- A\n");
  ASSERT_EQ(runTool({"build", path("q.txt"), "-o", path("m.dat")}).status, kToolOk);
  for (const std::size_t extra : {1U, 159U}) {
    SCOPED_TRACE(extra);
    dir.write("p.dat", dir.read("m.dat") + std::string(extra, 'x'));
    const ToolRun run = runTool({"list", "--text", path("p.dat")});
    EXPECT_EQ(run.status, kToolRejected);
    EXPECT_EQ(run.out, "Fine.\n-- A\n");
    EXPECT_EQ(run.err, "bytes 160 to " + std::to_string(159 + extra) + " are a partial record of " +
                           std::to_string(extra) + " bytes, never drawn: left out of the text\n");
  }
}

constexpr const char* kAuditedText =
    "# source: Hamlet, act 1, scene 3 (1603)\n"
    "To thine own self be true.\n"
    "-- William Shakespeare\n"
    "\n"
    "To thine own self be true.\n"
    "-- William Shakespeare\n"
    "\n"
    "# source: a misattribution\n"
    "TO THINE OWN SELF -- BE TRUE!\n"
    "-- Someone Else\n"
    "\n"
    "# source: Analects 15.10\n"
    "An author alone follows.\n"
    "-- Confucius\n"
    "Stray.\n";

TEST_F(LibraryCommandsTest, CheckOfATextNamesQuotesWithoutASourceAndQuotesAlike) {
  dir.write("q.txt", kAuditedText);
  const ToolRun run = runTool({"check", "--text", path("q.txt")});
  EXPECT_EQ(run.status, kToolRejected);
  const std::string q = path("q.txt");
  EXPECT_EQ(run.out,
            q + ":5: the quote has no source line (\"# source: ...\") directly before it\n" +  //
                q + ":5: the quote is the same as the one of line 2 (the same letters in the same order)\n" +
                q + ":9: the quote is the same as the one of line 2 (the same letters in the same order)\n" +
                q + ":15: text follows the author line; separate quotes with a blank line\n" +  //
                q + ": 4 quotes; 4 problems\n");
  EXPECT_TRUE(run.err.empty()) << run.err;

  dir.write("good.txt", "# source: Hamlet\nTo thine own self be true.\n-- William Shakespeare\n");
  const ToolRun good = runTool({"check", "--text", path("good.txt")});
  EXPECT_EQ(good.status, kToolOk);
  EXPECT_EQ(good.out, path("good.txt") + ": 1 quote; no problems found\n");
}

// Without --strict the sources are only comments; with it, build fails on
// either, and nothing is written.
TEST_F(LibraryCommandsTest, StrictBuildRefusesQuotesWithoutASourceAndQuotesAlike) {
  dir.write("q.txt",
            std::string(kAuditedText).substr(0, std::string(kAuditedText).find("# source: Analects")));
  EXPECT_EQ(runTool({"build", path("q.txt"), "-o", path("m.dat")}).status, kToolOk);
  EXPECT_EQ(dir.read("m.dat").size(), 3 * 160U);
  dir.write("m.dat", "old");
  const ToolRun strict = runTool({"build", "--strict", path("q.txt"), "-o", path("m.dat")});
  EXPECT_EQ(strict.status, kToolRejected);
  EXPECT_NE(strict.err.find(":5: the quote has no source line"), std::string::npos) << strict.err;
  EXPECT_NE(strict.err.find(":9: the quote is the same as the one of line 2"), std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("lettermosaic-library: 3 errors; nothing written\n"), std::string::npos)
      << strict.err;
  EXPECT_EQ(dir.read("m.dat"), "old");
}

}  // namespace
}  // namespace lm
