#include "host/SystemPrinterPort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devices/FatalError.h"
#include "support/PtyPrinter.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

class SystemPrinterPortTest : public ::testing::Test {
 protected:
  SystemPrinterPortTest() {
    std::filesystem::create_directory(dir / "bin");
    dir.write("bin/lp", "#!/bin/sh\nexec cat > '" + (dir / "spooled").string() + "'\n");
    std::filesystem::permissions(dir / "bin/lp", std::filesystem::perms::owner_all);
  }

  // What printing "é\f" on the port sends where, or the failure's message.
  std::string print(const std::string& devicePath, const std::string& searchPath) {
    std::string messages;
    SystemPrinterPort port(messages, devicePath, searchPath);
    try {
      port.open();
      port.send(0x82);
      port.send('\f');
      port.endJob();
      port.close();
    } catch (const FatalError& failure) {
      return failure.what();
    }
    return "sent";
  }

  test::ScratchDirectory dir;
};

TEST_F(SystemPrinterPortTest, TheParallelPrinterComesFirstThenLpThenNothing) {
  test::PtyPrinter lp0;
  EXPECT_EQ(print(lp0.path(), (dir / "bin").string()), "sent");
  EXPECT_EQ(lp0.received(2), "\x82\f");  // raw code page 437
  EXPECT_FALSE(std::filesystem::exists(dir / "spooled"));

  EXPECT_EQ(print((dir / "no-lp0").string(), (dir / "bin").string()), "sent");
  EXPECT_EQ(dir.read("spooled"), "\u00e9\f");  // as UTF-8 to the print system

  EXPECT_EQ(print((dir / "no-lp0").string(), (dir / "no-bin").string()), "Device unavailable");
}

// What is no printer at the device path sends the printout to lp, and is
// never written itself.
TEST_F(SystemPrinterPortTest, WhatIsNoPrinterAtTheDevicePathLeavesTheJobToLp) {
  dir.write("lp0", "kept");
  std::filesystem::create_symlink(dir / "lp0", dir / "link-to-file");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling");
  for (const char* path : {"lp0", "link-to-file", "dangling", "missing", "bin"}) {
    SCOPED_TRACE(path);
    std::filesystem::remove(dir / "spooled");
    EXPECT_EQ(print((dir / path).string(), (dir / "bin").string()), "sent");
    EXPECT_EQ(dir.read("spooled"), "\u00e9\f");
  }
  EXPECT_EQ(dir.read("lp0"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(SystemPrinterPortTest, LpIsLookedForInAbsoluteDirectoriesOnly) {
  const std::string bin = (dir / "bin").string();
  const std::string lp = (dir / "bin/lp").string();
  test::WorkingDirectory cwd{dir / "bin"};
  struct Case {
    std::string searchPath;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {bin, lp},
      {"/nonexistent:" + bin + "/", lp},
      {"", std::nullopt},  // the working directory, which holds an lp
      {":.:bin:./", std::nullopt},
      {dir.path().string(), std::nullopt},  // bin itself is no program
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchPath);
    EXPECT_EQ(findProgram("lp", c.searchPath), c.found);
  }
  dir.write("bin/lp", "not runnable");
  std::filesystem::permissions(dir / "bin/lp", std::filesystem::perms::owner_read);
  EXPECT_EQ(findProgram("lp", bin), std::nullopt);
}

}  // namespace
}  // namespace lm
