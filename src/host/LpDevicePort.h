#pragma once

// The first parallel printer, /dev/lp0, written raw: every byte goes out as it
// is, code page 437 included. The device is opened without blocking, since a
// blocking write waits for ever when the paper is out; a byte the printer is
// too busy to take is tried again until the deadline.
//
// Failures: a device that cannot be opened for writing gives "Device
// unavailable"; a write that fails, or that the printer has not taken by the
// deadline, gives the message that the port's status lines tell
// (lpStatusMessage).

#include <chrono>
#include <cstdint>
#include <string>

#include "devices/FileDescriptor.h"
#include "devices/PrinterPort.h"

namespace lm {

class LpDevicePort : public PrinterPort {
 public:
  // How long a byte may wait for a busy printer.
  static constexpr std::chrono::seconds kDeadline{20};

  explicit LpDevicePort(std::string path, std::chrono::milliseconds deadline = kDeadline);

  void open() override;
  void send(std::uint8_t byte) override;
  void endJob() override {}
  void close() noexcept override { device_.reset(); }

 private:
  [[noreturn]] void fail(bool noAnswer);

  std::string path_;
  std::chrono::milliseconds deadline_;
  FileDescriptor device_;
};

}  // namespace lm
