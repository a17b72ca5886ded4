#include "host/LpDevicePort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "devices/FatalError.h"
#include "devices/FileDescriptor.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

using namespace std::chrono_literals;

// The message of the failure that opening `path` and sending `count` bytes
// gives, or "" when there is none.
std::string failureOf(const std::string& path, long count, std::chrono::milliseconds deadline = 200ms) {
  LpDevicePort port(path, deadline);
  try {
    port.open();
    for (long i = 0; i < count; ++i) port.send('x');
  } catch (const FatalError& failure) {
    EXPECT_EQ(failure.place().segment, segment::printer);
    return failure.what();
  }
  return "";
}

TEST(LpDevicePort, ADeviceThatCannotBeOpenedForWritingIsUnavailable) {
  test::ScratchDirectory dir;
  EXPECT_EQ(failureOf((dir / "lp0").string(), 1), "Device unavailable");
  EXPECT_EQ(failureOf(dir.path().string(), 1), "Device unavailable");  // a directory
  // A device that nobody serves: a FIFO without a reader.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(failureOf((dir / "fifo").string(), 1), "Device unavailable");
}

// Neither device below answers the status ioctl, so only how the write ended
// tells the message.
TEST(LpDevicePort, AWriteThatFailsOrDoesNotFinishGivesTheStatusMessage) {
  EXPECT_EQ(failureOf("/dev/full", 1), "Device I/O error");

  // A reader that never reads: the device takes bytes until it is full, then
  // the deadline passes.
  test::ScratchDirectory dir;
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.valid());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf(fifo, 10'000'000, 100ms), "Device timeout");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(LpDevicePort, BytesGoOutRaw) {
  test::ScratchDirectory dir;
  dir.write("lp0", "");
  LpDevicePort port((dir / "lp0").string());
  port.open();
  for (const char c : std::string("\x82\x1b\r\n\f", 5)) port.send(static_cast<std::uint8_t>(c));
  port.close();
  EXPECT_EQ(dir.read("lp0"), std::string("\x82\x1b\r\n\f", 5));
}

}  // namespace
}  // namespace lm
