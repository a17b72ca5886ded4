// What a table file may be, and what an update does with each: files that
// refuse, links, owners, ACLs and extended attributes, a table mounted over
// the name, a huge sparse table, and a lock that another process holds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "DriverRun.h"
#include "Tables.h"
#include "devices/FileDescriptor.h"
#include "support/ScoreRecords.h"
#include "support/ScratchDirectory.h"
#include "support/SparseFile.h"

namespace lm::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kGames = 60;
const std::string kRefused = "FatalError: Path/File access error\n";

// An operation and the 660 bytes it leaves in place of the ladder.
struct Operation {
  const char* what;
  std::string arguments;  // after the driver and before the file
  std::string after;
};

std::vector<Operation> operations() {
  return {{"update", "place", ladderWithZed()}, {"reset", "reset", repeated(resetRecord(), 10)}};
}

std::string run(const Operation& op, const std::string& table, const std::string& prefix = "") {
  return prefix + driver() + " " + op.arguments + " " + table +
         (std::string(op.arguments) == "place" ? std::string(" Zed 975 ") + kTableDate : "");
}

struct stat statusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

std::string firstBytes(const fs::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::size_t entriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class ScoreTableFiles : public ::testing::Test {
 protected:
  std::string table() const { return (dir / "mosai.esc").string(); }
  void clear() const {
    fs::permissions(dir.path(), fs::perms::all);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
  }
  ScratchDirectory dir;
};

// What refuses the update: each gives its message and leaves what was there.
TEST_F(ScoreTableFiles, ATableThatRefusesGivesItsMessage) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& table);
    bool unprivileged;
  } cases[] = {
      {"a read-only file",
       [](const fs::path& table) {
         std::ofstream(table) << ladder();
         fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       true},
      {"a directory", [](const fs::path& table) { fs::create_directory(table); }, false},
      {"a FIFO", [](const fs::path& table) { ASSERT_EQ(::mkfifo(table.c_str(), 0666), 0); }, false},
  };
  for (const Case& c : cases) {
    for (const Operation& op : operations()) {
      SCOPED_TRACE(std::string(c.what) + ", " + op.what);
      clear();
      c.make(table());
      const auto kind = fs::symlink_status(table()).type();
      const std::string before = fs::is_regular_file(table()) ? dir.read("mosai.esc") : "";
      const Outcome outcome = runCommand(run(op, table(), c.unprivileged ? asUnprivileged() : ""));
      EXPECT_EQ(outcome.status, 3);
      EXPECT_EQ(outcome.output, kRefused);
      EXPECT_EQ(fs::symlink_status(table()).type(), kind);
      if (kind == fs::file_type::regular) {
        EXPECT_EQ(dir.read("mosai.esc"), before);
      }
    }
  }
}

// A link is followed only to a regular file of the player's through a link of
// the player's; any other is refused and nothing it leads to changes, and a
// dangling one creates nothing.
TEST_F(ScoreTableFiles, ALinkIsFollowedOnlyWhenItAndItsFileAreThePlayers) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    const char* target;  // where mosai.esc leads, from the directory
    std::function<void(const ScratchDirectory&)> make;
    bool followed;
    bool needsRoot;
  } cases[] = {
      {"the player's link to the player's file", "tables/real.esc", [](auto&) {}, true, false},
      {"a link of another user's", "tables/real.esc",
       [](auto& d) { ASSERT_EQ(::lchown((d / "mosai.esc").c_str(), kNobody, kNobody), 0); }, false, true},
      {"a link to another user's file", "tables/real.esc",
       [](auto& d) { ASSERT_EQ(::chown((d / "tables/real.esc").c_str(), kNobody, kNobody), 0); }, false,
       true},
      {"a link to a FIFO", "tables/fifo",
       [](auto& d) { ASSERT_EQ(::mkfifo((d / "tables/fifo").c_str(), 0666), 0); }, false, false},
      {"a link to a directory", "tables", [](auto&) {}, false, false},
      {"a dangling link", "tables/none.esc", [](auto&) {}, false, false},
  };
  int skipped = 0;
  for (const Case& c : cases) {
    if (c.needsRoot && !root) {
      ++skipped;
      continue;
    }
    for (const Operation& op : operations()) {
      SCOPED_TRACE(std::string(c.what) + ", " + op.what);
      clear();
      fs::create_directory(dir / "tables");
      dir.write("tables/real.esc", ladder());
      ASSERT_EQ(::chmod((dir / "tables/real.esc").c_str(), 0640), 0);
      fs::create_symlink(c.target, table());
      dir.write("tables/.real.esc.new", "left by a killed update");
      c.make(dir);

      const Outcome outcome = runCommand(run(op, table()));
      EXPECT_TRUE(fs::is_symlink(table()));
      EXPECT_EQ(fs::read_symlink(table()), c.target);
      EXPECT_FALSE(fs::exists(dir / "tables/none.esc"));
      EXPECT_FALSE(fs::exists(dir / ".mosai.esc.new"));
      EXPECT_EQ(statusOf(dir / "tables/real.esc").st_mode & 07777, 0640U);
      if (c.followed) {
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_EQ(dir.read("tables/real.esc"), op.after);
        EXPECT_FALSE(fs::exists(dir / "tables/.real.esc.new"));
      } else {
        EXPECT_EQ(outcome.status, 3);
        EXPECT_EQ(outcome.output, kRefused);
        EXPECT_EQ(dir.read("tables/real.esc"), ladder());
      }
    }
  }
  if (skipped > 0) GTEST_SKIP() << skipped << " case(s) need root, to make files of another user";
}

// A new version takes the table's place with its permissions, owner and
// group, also when only the group differs from the player's.
TEST_F(ScoreTableFiles, TheReplacementKeepsOwnerGroupAndPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make tables of another owner or group";
  const struct {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
  } cases[] = {
      {"another user's table", kNobody, kNobody, 0640},
      {"a table of the games group", 0, kGames, 0664},
  };
  for (const auto& c : cases) {
    for (const Operation& op : operations()) {
      SCOPED_TRACE(std::string(c.what) + ", " + op.what);
      clear();
      dir.write("mosai.esc", ladder());
      ASSERT_EQ(::chown(table().c_str(), c.owner, c.group), 0);
      ASSERT_EQ(::chmod(table().c_str(), c.mode), 0);
      const ino_t before = statusOf(table()).st_ino;
      const Outcome outcome = runCommand(run(op, table()));
      EXPECT_EQ(outcome.status, 0) << outcome.output;
      EXPECT_EQ(dir.read("mosai.esc"), op.after);
      const struct stat after = statusOf(table());
      EXPECT_NE(after.st_ino, before);  // a new version, not written in place
      EXPECT_EQ(after.st_uid, c.owner);
      EXPECT_EQ(after.st_gid, c.group);
      EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
  }
}

// Where no new version can take the table's place, the table is written
// where it is: the same file, its bytes from 660 on untouched.
TEST_F(ScoreTableFiles, WhereNoNewVersionCanTakeItsPlaceTheTableIsWrittenInPlace) {
  const auto readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  struct Case {
    const char* what;
    std::string tail;                        // bytes after the 660
    std::function<void()> make;              // after the table is written
    std::function<std::string()> otherName;  // another name that must show the same
    bool unprivileged;
  } cases[] = {
      {"a directory that may not be written", "", [&] { fs::permissions(dir.path(), readAndSearch); },
       nullptr, true},
      {"a second name", "", [&] { fs::create_hard_link(table(), dir / "other.esc"); },
       [&] { return dir.read("other.esc"); }, false},
      {"a table longer than 660 bytes", "kept after 660", [] {}, nullptr, false},
  };
  for (const Case& c : cases) {
    for (const Operation& op : operations()) {
      SCOPED_TRACE(std::string(c.what) + ", " + op.what);
      clear();
      dir.write("mosai.esc", ladder() + c.tail);
      fs::permissions(table(), fs::perms::all);
      c.make();
      const ino_t before = statusOf(table()).st_ino;
      const Outcome outcome = runCommand(run(op, table(), c.unprivileged ? asUnprivileged() : ""));
      EXPECT_EQ(outcome.status, 0) << outcome.output;
      EXPECT_EQ(dir.read("mosai.esc"), op.after + c.tail);
      EXPECT_EQ(statusOf(table()).st_ino, before);
      if (c.otherName) {
        EXPECT_EQ(c.otherName(), op.after + c.tail);
      }
    }
  }
  fs::permissions(dir.path(), fs::perms::all);
}

// An update of a 1 TiB table that is nearly all hole rewrites its first 660
// bytes and nothing else: no copy, no disk filled.
TEST_F(ScoreTableFiles, AHugeSparseTableIsUpdatedInItsFirst660Bytes) {
  constexpr std::int64_t kTiB = std::int64_t{1} << 40;
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.what);
    clear();
    if (!writeSparseFile(table(), kTiB, 0, ladder())) GTEST_SKIP() << "no 1 TiB file on this file system";
    const Outcome outcome = runCommand(run(op, table()));
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(firstBytes(table(), 700), op.after + std::string(40, '\0'));
    const struct stat after = statusOf(table());
    EXPECT_EQ(after.st_size, kTiB);
    EXPECT_LT(after.st_blocks * 512, 1 << 20);
    EXPECT_EQ(entriesIn(dir.path()), 1U);
  }
}

// ACLs and extended attributes stay with the table.
TEST_F(ScoreTableFiles, AclsAndExtendedAttributesSurvive) {
  // The temporary directory may be a tmpfs without user attributes.
  const ScratchDirectory onDisk(fs::current_path());
  const std::string path = (onDisk / "mosai.esc").string();
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.what);
    onDisk.write("mosai.esc", ladder());
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Outcome acl = runCommand("setfacl -m u:nobody:rw " + path);
    const Outcome attribute = runCommand("setfattr -n user.lettermosaic -v kept " + path);
    if (acl.status != 0 || attribute.status != 0) {
      GTEST_SKIP() << "no ACLs or user attributes here: " << acl.output << attribute.output;
    }
    std::string show = "getfacl -cp " + path;
    show += " && getfattr -d --absolute-names " + path;
    const Outcome before = runCommand(show);
    ASSERT_EQ(before.status, 0) << before.output;
    ASSERT_NE(before.output.find("user:nobody:rw-"), std::string::npos) << before.output;
    ASSERT_NE(before.output.find("user.lettermosaic=\"kept\""), std::string::npos) << before.output;

    const Outcome outcome = runCommand(run(op, path));
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(onDisk.read("mosai.esc"), op.after);
    EXPECT_EQ(runCommand(show).output, before.output);
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0660U);  // the group bits are the ACL's mask
    EXPECT_EQ(entriesIn(onDisk.path()), 1U);
  }
}

// A file bind-mounted over the table's name, as a container gets it, cannot
// be renamed over: it is written where it is.
TEST_F(ScoreTableFiles, ATableMountedOverTheNameIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to mount";
  dir.write("probe", "");
  const std::string probePath = (dir / "probe").string();
  const Outcome probe =
      runCommand("unshare -m --propagation private mount --bind " + probePath + " " + probePath);
  if (probe.status != 0) GTEST_SKIP() << "no bind mount in a mount namespace here: " << probe.output;
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.what);
    clear();
    dir.write("mosai.esc", "under the mount");
    dir.write("mounted.esc", ladder());
    const std::string mounted = (dir / "mounted.esc").string();
    const Outcome outcome = runCommand("unshare -m --propagation private sh -c 'mount --bind " + mounted +
                                       " " + table() + " && exec " + run(op, table()) + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(dir.read("mounted.esc"), op.after);
    EXPECT_EQ(dir.read("mosai.esc"), "under the mount");
    EXPECT_EQ(entriesIn(dir.path()), 2U);  // no new version left
  }
}

// Another process that holds the directory's lock (and the table's) holds an
// update up for 5 s at most; two updates that then go on without it each use
// a version of their own, and the table is one that one of them, or both,
// wrote.
TEST_F(ScoreTableFiles, ALockHeldByAnotherProcessHoldsTheUpdateUpForAFewSecondsOnly) {
  dir.write("mosai.esc", ladder());
  const FileDescriptor directory(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const FileDescriptor file(::open(table().c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(directory.get(), LOCK_EX), 0);
  ASSERT_EQ(::flock(file.get(), LOCK_EX), 0);
  const std::string first = driver() + " place " + table() + " Ann 975 " + kTableDate;
  const std::string second = driver() + " place " + table() + " Bob 925 " + kTableDate;
  const auto start = std::chrono::steady_clock::now();
  const Outcome both = runCommand("sh -c '" + first + " & " + second + " & wait'");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(both.status, 0);
  EXPECT_TRUE(std::regex_match(both.output, std::regex("place [123]\nplace [123]\n"))) << both.output;
  EXPECT_GE(waited, std::chrono::seconds(4));  // it did wait for the holder first

  const std::string p = ladder();
  const std::string ann = scoreRecord("Ann", 975, kTableDate);
  const std::string bob = scoreRecord("Bob", 925, kTableDate);
  const std::string now = dir.read("mosai.esc");
  const std::size_t r = 66;
  EXPECT_TRUE(now == ann + p.substr(0, 9 * r) || now == p.substr(0, r) + bob + p.substr(r, 8 * r) ||
              now == ann + p.substr(0, r) + bob + p.substr(r, 7 * r))
      << now;
  EXPECT_EQ(entriesIn(dir.path()), 1U);
}

}  // namespace
}  // namespace lm::test
