#include "host/LpDevicePort.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "devices/FailureSites.h"
#include "devices/FatalError.h"
#include "host/HostSignals.h"
#include "host/LpStatus.h"

namespace lm {
namespace {

// Between two tries of a byte that a busy printer did not take.
constexpr int kRetryMs = 5;

}  // namespace

FileDescriptor openPrinterDevice(const std::string& path) {
  struct stat info {};
  // Anything but a device is never even opened: opening a FIFO, say, is
  // itself something its reader sees.
  if (::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return {};
  FileDescriptor device(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!device.valid() || ::fstat(device.get(), &info) != 0 || !S_ISCHR(info.st_mode)) return {};
  return device;
}

LpDevicePort::LpDevicePort(FileDescriptor device, std::chrono::milliseconds deadline)
    : deadline_(deadline), device_(std::move(device)) {}

void LpDevicePort::fail(bool noAnswer) {
  int status = 0;
  std::optional<int> known;
  if (ioctl(device_.get(), LPGETSTATUS, &status) == 0) known = status;
  throw FatalError(lpStatusMessage(known, noAnswer), {segment::printer, failureSite::printer::deviceWrite});
}

void LpDevicePort::send(std::uint8_t byte) {
  const auto deadline = std::chrono::steady_clock::now() + deadline_;
  for (;;) {
    const ssize_t written = ::write(device_.get(), &byte, 1);
    if (written == 1) return;
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) fail(false);
    if (const int signo = hostSignals::endingSignal(); signo != 0) throw HostSignal{signo};
    if (std::chrono::steady_clock::now() >= deadline) fail(true);
    // The driver offers no wait for a busy printer: try again shortly.
    poll(nullptr, 0, kRetryMs);
  }
}

}  // namespace lm
