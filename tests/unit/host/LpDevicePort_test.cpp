#include "host/LpDevicePort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "devices/FatalError.h"
#include "devices/FileDescriptor.h"
#include "support/ChildProcess.h"
#include "support/PtyPrinter.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The message of the failure that sending `count` bytes to `device` gives, or
// "" when there is none.
std::string failureOf(FileDescriptor device, long count, std::chrono::milliseconds deadline = 200ms) {
  LpDevicePort port(std::move(device), deadline);
  try {
    port.open();
    for (long i = 0; i < count; ++i) port.send('x');
  } catch (const FatalError& failure) {
    EXPECT_EQ(failure.place().segment, segment::printer);
    return failure.what();
  }
  return "";
}

TEST(LpDevicePort, OnlyACharacterDeviceIsOpenedAsThePrinter) {
  test::ScratchDirectory dir;
  dir.write("file", "kept");
  fs::create_symlink(dir / "file", dir / "link-to-file");
  fs::create_symlink(dir / "missing", dir / "dangling");
  fs::create_symlink("/dev/null", dir / "link-to-null");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir / "read-fifo").c_str(), 0600), 0);
  const FileDescriptor reader(::open((dir / "read-fifo").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.valid());
  struct Case {
    const char* what;
    fs::path path;
    bool printer;
  };
  const Case cases[] = {
      {"a character device", "/dev/null", true},
      {"a link to one", dir / "link-to-null", true},
      {"nothing", dir / "missing", false},
      {"a dangling link", dir / "dangling", false},
      {"a regular file", dir / "file", false},
      {"a link to a regular file", dir / "link-to-file", false},
      {"a directory", dir.path(), false},
      {"a FIFO without a reader", dir / "fifo", false},
      {"a FIFO with a reader", dir / "read-fifo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(openPrinterDevice(c.path.string()).valid(), c.printer);
  }
  EXPECT_EQ(dir.read("file"), "kept");
}

// Debian's /dev/lp0 is root:lp 0660: a player outside the group has no printer
// there. Root passes every permission check, so the test runs as nobody.
TEST(LpDevicePort, ADeviceThisUserMayNotWriteIsNoPrinter) {
  if (::geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
  test::ScratchDirectory dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string closed = (dir / "lp0").string();
  const std::string open = (dir / "lp0-for-all").string();
  const dev_t null = makedev(1, 3);
  if (::mknod(closed.c_str(), S_IFCHR | 0600, null) != 0) GTEST_SKIP() << "no mknod here: " << errno;
  ASSERT_EQ(::mknod(open.c_str(), S_IFCHR | 0666, null), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0666), 0);  // past the umask
  if (!openPrinterDevice(closed).valid()) GTEST_SKIP() << "device nodes do not open here (nodev)";
  const auto printerFor = [](const std::string& path) {
    return [path] { return std::string(openPrinterDevice(path).valid() ? "printer" : "none"); };
  };
  EXPECT_EQ(test::runInChild(printerFor(closed), {.unprivileged = true}), "none");
  EXPECT_EQ(test::runInChild(printerFor(open), {.unprivileged = true}), "printer");
}

// Neither device below answers the status ioctl, so only how the write ended
// tells the message.
TEST(LpDevicePort, AWriteThatFailsOrDoesNotFinishGivesTheStatusMessage) {
  EXPECT_EQ(failureOf(openPrinterDevice("/dev/full"), 1), "Device I/O error");

  // A reader that never reads: the device takes bytes until it is full, then
  // the deadline passes.
  test::ScratchDirectory dir;
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.valid());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf(FileDescriptor(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)), 10'000'000, 100ms),
            "Device timeout");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(LpDevicePort, BytesGoOutRaw) {
  test::PtyPrinter printer;
  const std::string bytes("\x82\x1b\r\n\f\x00", 6);
  LpDevicePort port(openPrinterDevice(printer.path()));
  port.open();
  for (const char c : bytes) port.send(static_cast<std::uint8_t>(c));
  port.close();
  EXPECT_EQ(printer.received(bytes.size()), bytes);
}

}  // namespace
}  // namespace lm
