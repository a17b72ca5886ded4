// What build does to the files it is given: it never writes over its own
// text, replaces a file only once every output is written, writes through
// links, keeps a file's mode and refuses a read-only one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::runTool;
using test::ToolRun;

constexpr const char* kText = "Well begun is half done.\n-- Aristotle\n";

class BuildOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("q.txt", kText);
    dir.write("old.dat", "old library");
    dir.write("old.cpp", "old source");
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // The names in the directory: no temporary file may be left among them.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }
  test::ScratchDirectory dir;
};

TEST_F(BuildOutputsTest, RefusesAnyTwoOfTheInputAndTheOutputsThatAreOneFile) {
  fs::create_symlink("q.txt", dir / "link.txt");
  fs::create_directory(dir / "sub");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {"the library over its text",
       {"build", path("q.txt"), "-o", path("q.txt")},
       "the input " + path("q.txt") + " and -o " + path("q.txt")},
      {"the source over the text",
       {"build", path("q.txt"), "-o", path("new.dat"), "--cpp", path("q.txt")},
       "the input " + path("q.txt") + " and --cpp " + path("q.txt")},
      {"both over one file",
       {"build", path("q.txt"), "-o", path("old.dat"), "--cpp", path("old.dat")},
       "-o " + path("old.dat") + " and --cpp " + path("old.dat")},
      {"both over one new file by two paths",
       {"build", path("q.txt"), "-o", path("sub/../new.dat"), "--cpp", path("new.dat")},
       "-o " + path("sub/../new.dat") + " and --cpp " + path("new.dat")},
      {"the text through a link",
       {"build", path("q.txt"), "-o", path("link.txt")},
       "the input " + path("q.txt") + " and -o " + path("link.txt")},
  };
  const std::vector<std::string> before = names();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.status, kToolUsage);
    EXPECT_EQ(run.err, "lettermosaic-library: " + c.named + " are the same file; nothing written\n");
    EXPECT_EQ(dir.read("q.txt"), kText);
    EXPECT_EQ(dir.read("old.dat"), "old library");
    EXPECT_EQ(names(), before);
  }
}

TEST_F(BuildOutputsTest, WritesThroughALinkAndKeepsTheModeOfTheFileItReplaces) {
  fs::create_symlink("old.dat", dir / "link.dat");
  fs::create_symlink("made.dat", dir / "dangling.dat");
  fs::permissions(dir / "old.cpp", fs::perms(0640));
  const ToolRun run = runTool({"build", path("q.txt"), "-o", path("link.dat"), "--cpp", path("old.cpp")});
  ASSERT_EQ(run.status, kToolOk) << run.err;
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(dir.read("old.dat").size(), 160U);
  EXPECT_EQ(fs::status(dir / "old.cpp").permissions(), fs::perms(0640));

  ASSERT_EQ(runTool({"build", path("q.txt"), "-o", path("dangling.dat")}).status, kToolOk);
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.dat"));
  EXPECT_EQ(dir.read("made.dat").size(), 160U);
  EXPECT_EQ(names(), (std::vector<std::string>{"dangling.dat", "link.dat", "made.dat", "old.cpp", "old.dat",
                                               "q.txt"}));
}

// Root may write any file, but a file without a write permission is not
// meant to be written over.
TEST_F(BuildOutputsTest, RefusesAReadOnlyFile) {
  fs::permissions(dir / "old.dat", fs::perms(0444));
  const ToolRun run = runTool({"build", path("q.txt"), "-o", path("old.dat")});
  EXPECT_EQ(run.status, kToolRejected);
  EXPECT_EQ(run.err, "lettermosaic-library: " + path("old.dat") + ": the file is read-only\n");
  EXPECT_EQ(dir.read("old.dat"), "old library");
  EXPECT_EQ(fs::status(dir / "old.dat").permissions(), fs::perms(0444));
}

// A device is written as itself, never replaced by a file; and while one
// output fails, the other keeps its old content.
TEST_F(BuildOutputsTest, WritesADeviceDirectlyAndReplacesNothingWhenAnOutputFails) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* failed;
  } cases[] = {
      {"the library fails",
       {"build", path("q.txt"), "-o", "/dev/full", "--cpp", path("old.cpp")},
       "/dev/full"},
      {"the source fails",
       {"build", path("q.txt"), "-o", path("old.dat"), "--cpp", "/dev/full"},
       "/dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.status, kToolRejected);
    EXPECT_EQ(run.err, std::string("lettermosaic-library: ") + c.failed + ": No space left on device\n");
    EXPECT_EQ(dir.read("old.dat"), "old library");
    EXPECT_EQ(dir.read("old.cpp"), "old source");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"old.cpp", "old.dat", "q.txt"}));
  const ToolRun toNull = runTool({"build", path("q.txt"), "-o", "/dev/null"});
  EXPECT_EQ(toNull.status, kToolOk) << toNull.err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The temporary name is short and the messages name the path as given.
TEST_F(BuildOutputsTest, TakesTheLongestLegalNameAndNamesThePathGiven) {
  const std::string longest(255, 'n');
  const ToolRun run = runTool({"build", path("q.txt"), "-o", path(longest)});
  EXPECT_EQ(run.status, kToolOk) << run.err;
  EXPECT_EQ(dir.read(longest).size(), 160U);

  const ToolRun missing = runTool({"build", path("q.txt"), "-o", path("no/such/m.dat")});
  EXPECT_EQ(missing.status, kToolRejected);
  EXPECT_EQ(missing.err, "lettermosaic-library: " + path("no/such/m.dat") +
                             ": cannot create a file in its directory: No such file or directory\n");
  const ToolRun intoDirectory = runTool({"build", path("q.txt"), "-o", dir.path().string()});
  EXPECT_EQ(intoDirectory.err, "lettermosaic-library: " + dir.path().string() + ": Is a directory\n");
  EXPECT_EQ(names(), (std::vector<std::string>{longest, "old.cpp", "old.dat", "q.txt"}));
}

// The C++ source names the text it came from in a comment: a name that holds
// a newline or a backslash stays inside it.
TEST_F(BuildOutputsTest, TheSourceNamesItsTextInsideItsComment) {
  dir.write("odd\nname\\.txt", kText);
  ASSERT_EQ(runTool({"build", path("odd\nname\\.txt"), "-o", path("m.dat"), "--cpp", path("m.cpp")}).status,
            kToolOk);
  const std::string source = dir.read("m.cpp");
  EXPECT_EQ(source.substr(0, source.find('\n')),
            R"(// Generated by lettermosaic-library from "odd\012name\134.txt"; do not edit.)");
}

}  // namespace
}  // namespace lm
