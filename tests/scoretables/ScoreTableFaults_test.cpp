// The score table under faults from outside: the real system calls of an
// update and of a reset, each failed or killed in turn with strace, and the
// files that refuse, as another user. Whatever happens, the table is
// afterwards, byte for byte, the old one or the new one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "DriverRun.h"
#include "support/ScoreRecords.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::repeated;
using test::runCommand;
using test::scoreRecord;

constexpr const char* kDate = "12-22-2026";
// Traced processes cannot be traced again by the leak checker.
constexpr const char* kTraced = "env ASAN_OPTIONS=detect_leaks=0 " LM_STRACE " -f -qq ";

// Ten entries P1 950 ... P10 500, and bytes after them that no update touches.
std::string ladder() {
  std::string bytes;
  for (int n = 1; n <= 10; ++n)
    bytes += scoreRecord("P" + std::to_string(n), static_cast<float>(1000 - 50 * n));
  return bytes;
}
const std::string kTrailer = "kept after 660";

// An operation with the table before it and after it.
struct Operation {
  const char* what;
  std::string arguments;  // after the driver, with TABLE for the file
  std::string before;
  std::string after;
};

Operation placing() {
  const std::string old = ladder();
  return {"update", "place TABLE Zed 975 " + std::string(kDate), old + kTrailer,
          scoreRecord("Zed", 975, kDate) + old.substr(0, 9 * 66) + kTrailer};
}

Operation resetting() {
  return {"reset", "reset TABLE", ladder() + kTrailer, repeated(test::resetRecord(), 10) + kTrailer};
}

// Calls that are no file-system call of the operation's: memory, signals,
// the sanitizers' own probes (pipe2, write), the driver's report on stdout
// and the end of the process.
const std::set<std::string> kNotFileCalls = {
    "brk",    "mmap",   "munmap",       "mprotect",       "madvise",     "mremap",    "exit_group", "futex",
    "getpid", "gettid", "rt_sigaction", "rt_sigprocmask", "sigaltstack", "prlimit64", "pipe2",      "write"};

class ScoreTableFaults : public ::testing::Test {
 protected:
  std::string table() const { return (dir / "mosai.esc").string(); }

  std::string command(const Operation& op) const {
    return test::driver() + " " + std::regex_replace(op.arguments, std::regex("TABLE"), table());
  }

  void setUp(const Operation& op) const {
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    dir.write("mosai.esc", op.before);
  }

  // How often each call is made before the operation begins and during it,
  // as strace sees the driver make them.
  struct Calls {
    std::map<std::string, int> before;
    std::map<std::string, int> during;
  };
  Calls traceCalls(const Operation& op) const {
    setUp(op);
    const std::string trace = (traceDir / "trace").string();
    const Outcome run = runCommand(kTraced + std::string("-o ") + trace + " " + command(op));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("mosai.esc"), op.after);
    Calls calls;
    bool during = false;
    std::istringstream lines(traceDir.read("trace"));
    const std::regex call(R"(^(?:\d+ +)?([a-z_0-9]+)\()");
    for (std::string line; std::getline(lines, line);) {
      if (line.find("lettermosaic-score-operation-begins") != std::string::npos) {
        during = true;
        continue;
      }
      std::smatch match;
      if (!std::regex_search(line, match, call)) continue;
      ++(during ? calls.during : calls.before)[match[1]];
    }
    EXPECT_TRUE(during) << "no marker in the trace";
    return calls;
  }

  // Every file-system call of the operation in turn, faulted by `inject`
  // ("signal=KILL", "error=EIO"); `judge` checks each outcome. Returns how
  // many runs left the old table and how many the new.
  template <typename Judge>
  std::pair<int, int> sweep(const Operation& op, const std::string& inject, Judge judge) const {
    const Calls calls = traceCalls(op);
    int old = 0;
    int fresh = 0;
    for (const auto& [name, count] : calls.during) {
      if (kNotFileCalls.count(name) != 0) continue;
      const int skipped = calls.before.count(name) != 0 ? calls.before.at(name) : 0;
      for (int n = skipped + 1; n <= skipped + count; ++n) {
        SCOPED_TRACE(op.what + std::string(": ") + name + " call " + std::to_string(n) + ", " + inject);
        setUp(op);
        const Outcome run =
            runCommand(kTraced + std::string("-o /dev/null -e trace=") + name + " -e inject=" + name + ":" +
                       inject + ":when=" + std::to_string(n) + " " + command(op));
        judge(run);
        const std::string now = dir.read("mosai.esc");
        if (now == op.before) {
          ++old;
        } else if (now == op.after) {
          ++fresh;
        } else {
          ADD_FAILURE() << "the table is neither the old nor the new one: " << now.size() << " bytes\n"
                        << run.output;
        }
      }
    }
    return {old, fresh};
  }

  test::ScratchDirectory dir;
  test::ScratchDirectory traceDir;
};

// The write calls the faults below aim at are the ones the operations make.
TEST_F(ScoreTableFaults, TheOperationsWriteWithPwrite64AndReplaceByRename) {
  for (const Operation& op : {placing(), resetting()}) {
    SCOPED_TRACE(op.what);
    const Calls calls = traceCalls(op);
    for (const char* name : {"flock", "pwrite64", "fsync", "rename"})
      EXPECT_GT(calls.during.count(name), 0U) << name;
  }
}

TEST_F(ScoreTableFaults, AKillAtAnyCallOfAnUpdateOrAResetLeavesTheOldOrTheNewTable) {
  for (const Operation& op : {placing(), resetting()}) {
    const auto [old, fresh] =
        sweep(op, "signal=KILL", [](const Outcome& run) { EXPECT_EQ(run.status, 128 + 9) << run.output; });
    // Both ends are reached: the sweep killed before and after the replacement.
    EXPECT_GT(old, 0) << op.what;
    EXPECT_GT(fresh, 0) << op.what;
  }
}

// An I/O error at any call ends the operation with the record file's message
// (or goes unnoticed where nothing depends on the call).
TEST_F(ScoreTableFaults, AnErrorAtAnyCallGivesAMessageAndTheOldOrTheNewTable) {
  const std::regex ends(
      R"(^(place \d+|reset)\n$|^FatalError: (Path/File access error|Disk full|Permission denied|Path not found|Too many files)\n$)");
  for (const Operation& op : {placing(), resetting()}) {
    sweep(op, "error=EIO", [&](const Outcome& run) {
      EXPECT_TRUE((run.status == 0 || run.status == 3) && std::regex_search(run.output, ends))
          << run.status << " " << run.output;
    });
  }
}

TEST_F(ScoreTableFaults, AFullDiskGivesDiskFullAndLeavesTheTable) {
  for (const Operation& op : {placing(), resetting()}) {
    SCOPED_TRACE(op.what);
    setUp(op);
    const Outcome run =
        runCommand(kTraced + std::string("-o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC ") +
                   command(op));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output, "FatalError: Disk full\n");
    EXPECT_EQ(dir.read("mosai.esc"), op.before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              1);  // no new version left
  }
}

// What refuses the update: each gives its message and leaves what was there.
TEST_F(ScoreTableFaults, ATableThatRefusesGivesItsMessage) {
  fs::permissions(dir.path(), fs::perms::all);  // for the unprivileged user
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
    for (const Operation& op : {placing(), resetting()}) {
      SCOPED_TRACE(std::string(c.what) + ", " + op.what);
      fs::remove_all(table());
      c.make(table());
      const auto kind = fs::symlink_status(table()).type();
      const std::string before = fs::is_regular_file(table()) ? dir.read("mosai.esc") : "";
      const Outcome run = runCommand((c.unprivileged ? test::asUnprivileged() : "") + command(op));
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.output, "FatalError: Path/File access error\n");
      EXPECT_EQ(fs::symlink_status(table()).type(), kind);
      if (kind == fs::file_type::regular) {
        EXPECT_EQ(dir.read("mosai.esc"), before);
      }
    }
  }
}

// Where no new version can be made beside the table, it is written in place.
TEST_F(ScoreTableFaults, ATableInADirectoryThatMayNotBeWrittenIsUpdatedInPlace) {
  for (const Operation& op : {placing(), resetting()}) {
    SCOPED_TRACE(op.what);
    fs::permissions(dir.path(), fs::perms::all);
    setUp(op);
    fs::permissions(table(), fs::perms::all);
    const auto readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), readAndSearch);
    struct stat before {};
    ASSERT_EQ(::stat(table().c_str(), &before), 0);
    const Outcome run = runCommand(test::asUnprivileged() + command(op));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("mosai.esc"), op.after);
    struct stat after {};
    ASSERT_EQ(::stat(table().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    fs::permissions(dir.path(), fs::perms::all);
  }
}

// A table with a second name (a hard link) is written in place, so that both
// names keep showing the one table.
TEST_F(ScoreTableFaults, ATableWithASecondNameIsUpdatedInPlace) {
  for (const Operation& op : {placing(), resetting()}) {
    SCOPED_TRACE(op.what);
    setUp(op);
    fs::create_hard_link(table(), dir / "other.esc");
    const Outcome run = runCommand(command(op));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("mosai.esc"), op.after);
    EXPECT_EQ(dir.read("other.esc"), op.after);
  }
}

// The new version takes the table's place with its name, permissions, owner
// and bytes from 660 on; a link to the table stays a link.
TEST_F(ScoreTableFaults, TheReplacementKeepsTheFileAsItWas) {
  for (const Operation& op : {placing(), resetting()}) {
    SCOPED_TRACE(op.what);
    setUp(op);
    fs::remove(table());
    fs::create_directory(dir / "tables");
    dir.write("tables/real.esc", op.before);
    const fs::path real = dir / "tables/real.esc";
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
    }
    fs::create_symlink("tables/real.esc", table());
    dir.write("tables/.real.esc.new", "left by a killed update");

    const Outcome run = runCommand(command(op));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_symlink(table()));
    EXPECT_EQ(fs::read_symlink(table()), "tables/real.esc");
    EXPECT_EQ(dir.read("tables/real.esc"), op.after);
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    if (::geteuid() == 0) {
      EXPECT_EQ(after.st_uid, 65534U);
    }
    EXPECT_FALSE(fs::exists(dir / "tables/.real.esc.new"));
    EXPECT_FALSE(fs::exists(dir / ".mosai.esc.new"));
  }
}

}  // namespace
}  // namespace lm
