#pragma once

// The first parallel printer, /dev/lp0, written raw: every byte goes out as it
// is, code page 437 included. The device is opened without blocking, since a
// blocking write waits for ever when the paper is out; a byte the printer is
// too busy to take is tried again until the deadline.
//
// Only a character device that this user may open for writing is a printer:
// anything else at the path (nothing, a node the user may not open, a regular
// file or a link to one) is never written, and the printout goes elsewhere.
//
// Failures: a write that fails, or that the printer has not taken by the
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

  // Over a device that openPrinterDevice opened.
  explicit LpDevicePort(FileDescriptor device, std::chrono::milliseconds deadline = kDeadline);

  void open() override {}
  void send(std::uint8_t byte) override;
  void endJob() override {}
  void close() noexcept override { device_.reset(); }

 private:
  [[noreturn]] void fail(bool noAnswer);

  std::chrono::milliseconds deadline_;
  FileDescriptor device_;
};

// The device at `path` opened for writing, without blocking, when it is a
// character device that this user may open so; otherwise no descriptor. What
// the path names is checked before the open and again on what was opened, so
// a regular file put there meanwhile is not written either.
FileDescriptor openPrinterDevice(const std::string& path);

}  // namespace lm
