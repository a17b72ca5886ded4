#include "host/SpoolerPort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/FatalError.h"
#include "host/HostSignals.h"
#include "support/ChildProcess.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

using namespace std::chrono_literals;

// Stand-ins for lp: shell scripts in a scratch directory. Each one notes its
// pid, so that the test can tell it is gone once the port is done with it.
class SpoolerPortTest : public ::testing::Test {
 protected:
  std::string standIn(const std::string& body) {
    const std::filesystem::path script = dir / "lp";
    dir.write("lp", "#!/bin/sh\necho $$ >> '" + (dir / "pids").string() + "'\n" + body + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }

  // Every stand-in started so far has ended and been reaped: no zombie, no
  // orphan. Every process a stand-in started has ended too; reaping that one
  // is up to init, which may take its time.
  void expectNoStandInLeft() {
    std::istringstream pids(dir.read("pids"));
    for (pid_t pid; pids >> pid;) {
      errno = 0;
      EXPECT_EQ(::kill(pid, 0), -1) << "lp " << pid << " is still there";
      EXPECT_EQ(errno, ESRCH);
    }
    expectEnded("children");
  }

  // Every process noted in `file` has ended, if not yet been reaped.
  void expectEnded(std::string_view file) {
    std::istringstream pids(dir.read(file));
    for (pid_t pid; pids >> pid;) {
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (isRunning(pid) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
      EXPECT_FALSE(isRunning(pid)) << pid << " from " << file << " is still running";
    }
  }

  // Neither gone nor a zombie.
  static bool isRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t afterName = line.rfind(')');
    return afterName == std::string::npos || line.compare(afterName, 3, ") Z") != 0;
  }

  // A stand-in that starts a child of its own, then goes on with `body`.
  std::string standInWithChild(const std::string& body) {
    return standIn("sleep 30 &\necho $! >> '" + (dir / "children").string() + "'\n" + body);
  }

  static void send(PrinterPort& port, std::string_view bytes) {
    for (const char c : bytes) port.send(static_cast<std::uint8_t>(c));
  }

  test::ScratchDirectory dir;
  std::string messages;
};

TEST_F(SpoolerPortTest, EveryPrintoutIsOneJobOfUtf8WithNothingOnTheCommandLine) {
  const std::string jobs = (dir / "job").string();
  SpoolerPort port(standIn("echo \"$#\" >> '" + (dir / "args").string() + "'\nexec cat > '" + jobs + "'.$$"),
                   messages);
  port.open();
  send(port, std::string("Caf\x82 \x1b\x01\x7f\b\t\r\n\f", 13));
  port.endJob();
  send(port, "second");
  port.endJob();

  std::vector<std::string> received;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().starts_with("job."))
      received.push_back(dir.read(entry.path().filename().string()));
  }
  std::sort(received.begin(), received.end());
  // The controls a printer acts on stay; every other byte is its glyph.
  EXPECT_EQ(received, (std::vector<std::string>{"Caf\u00e9 \u2190\u263a\u2302\b\t\r\n\f", "second"}));
  EXPECT_EQ(dir.read("args"), "0\n0\n");
  EXPECT_EQ(messages, "");
  expectNoStandInLeft();
}

TEST_F(SpoolerPortTest, ASlowLpLosesNoByte) {
  // Far more than a pipe holds, to a reader that starts late.
  SpoolerPort port(standIn("sleep 0.3\nexec cat > '" + (dir / "job").string() + "'"), messages);
  std::string printout;
  for (int i = 0; i < 300'000; ++i) printout += static_cast<char>('a' + i % 26);
  port.open();
  send(port, printout);
  port.endJob();
  EXPECT_EQ(dir.read("job"), printout);
  expectNoStandInLeft();
}

TEST_F(SpoolerPortTest, APrintoutCutShortIsHandedOverAtClose) {
  SpoolerPort port(standIn("exec cat > '" + (dir / "job").string() + "'"), messages);
  port.open();
  send(port, "page 1\f");
  port.close();
  EXPECT_EQ(dir.read("job"), "page 1\f");
  expectNoStandInLeft();
}

TEST_F(SpoolerPortTest, AnLpThatFailsEndsThePrintoutWithItsReasonKept) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t bytes;  // sent before the job's end
    std::string message;
    std::string kept;  // in the messages for standard error
    std::chrono::milliseconds deadline = 10s;
  };
  const Case cases[] = {
      {"exits non-zero", "cat > /dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 1",
       10, "Device unavailable", "lp: Error - no default destination available.\nlp exited with status 1\n"},
      {"is killed", "cat > /dev/null\nkill -9 $$", 10, "Device unavailable", "lp was killed by signal 9\n"},
      {"stops reading", "exec 0<&-\nsleep 0.2", 1'000'000, "Device unavailable",
       "lp stopped reading the printout\n"},
      {"reads nothing and never ends", "exec sleep 30", 1'000'000, "Device timeout",
       "lp took no more of the printout and was ended\n", 300ms},
      {"takes the printout but does not end", "cat > /dev/null\nexec sleep 30", 10, "Device timeout",
       "lp had not ended in time after the printout and was ended\n", 300ms},
      {"says a lot", "cat > /dev/null\nhead -c 1000000 /dev/zero | tr '\\0' x >&2\necho ' end' >&2\nexit 2",
       10, "Device unavailable", std::string(4091, 'x') + " end\nlp exited with status 2\n"},
      {"writes control characters", "cat > /dev/null\nprintf '\\033]0;owned\\007\\033[2J\\n' >&2\nexit 1", 10,
       "Device unavailable", "\\x1b]0;owned\\x07\\x1b[2J\nlp exited with status 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    SpoolerPort port(standIn(c.body), messages, c.deadline);
    try {
      port.open();
      send(port, std::string(c.bytes, 'x'));
      port.endJob();
      ADD_FAILURE() << "no failure";
    } catch (const FatalError& failure) {
      EXPECT_EQ(failure.what(), c.message);
      EXPECT_EQ(failure.place().segment, segment::printer);
    }
    EXPECT_EQ(messages, c.kept);
    expectNoStandInLeft();
  }
}

// lp runs in a process group of its own, and the whole group ends with the
// job: what a shell-script lp started is never left running under init.
TEST_F(SpoolerPortTest, WhatLpStartedEndsWithIt) {
  struct Case {
    const char* name;
    std::string body;
    bool endJob;  // or close
  };
  const Case cases[] = {
      {"lp ends well", "cat > /dev/null", true},
      {"lp never ends", "cat > /dev/null\nexec sleep 30", true},
      {"lp reads nothing", "exec sleep 30", true},
      {"a printout cut short", "cat > /dev/null\nexec sleep 30", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpoolerPort port(standInWithChild(c.body), messages, 300ms);
    port.open();
    try {
      send(port, std::string(200'000, 'x'));
      if (c.endJob) port.endJob();
      port.close();
    } catch (const FatalError&) {
    }
    expectNoStandInLeft();
  }
}

// A crash cannot unwind: the crash handler ends lp's group itself.
TEST_F(SpoolerPortTest, WhatLpStartedEndsWhenTheGameCrashes) {
  const std::string lp = standInWithChild("exec sleep 30");
  const std::filesystem::path children = dir / "children";
  const std::string result = test::runInChild([&] {
    hostSignals::install();
    std::string kept;
    SpoolerPort port(lp, kept);
    port.send('x');
    // The crash comes once lp has started its child.
    const auto started = [&] {
      std::error_code missing;
      const auto size = std::filesystem::file_size(children, missing);
      return !missing && size > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!started() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ::raise(SIGABRT);
    return std::string("not ended");
  });
  EXPECT_EQ(result, "child killed by signal " + std::to_string(SIGABRT));
  ASSERT_FALSE(dir.read("children").empty());
  // Both were the crashed child's: init reaps them.
  expectEnded("pids");
  expectEnded("children");
}

TEST_F(SpoolerPortTest, AnLpThatCannotRunIsUnavailable) {
  SpoolerPort port((dir / "missing").string(), messages);
  port.open();
  EXPECT_THROW(
      {
        port.send('x');
        port.endJob();
      },
      FatalError);
  EXPECT_NE(messages.find("cannot run"), std::string::npos) << messages;
  EXPECT_NE(messages.find("lp exited with status 127"), std::string::npos) << messages;
}

}  // namespace
}  // namespace lm
