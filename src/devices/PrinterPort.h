#pragma once

#include <cstdint>

namespace lm {

// The messages of the printer's failures, the same whatever the device.
namespace printerMessage {
inline constexpr const char* unavailable = "Device unavailable";
inline constexpr const char* timeout = "Device timeout";
inline constexpr const char* outOfPaper = "Out of paper";
inline constexpr const char* fault = "Device fault";
inline constexpr const char* ioError = "Device I/O error";
}  // namespace printerMessage

// Where the printer stream's bytes go: a printer device, the print system's
// spooler, or memory in tests. Every failure throws FatalError (segment
// printer) with the device's message; there is no retry.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Makes the device ready for the first byte; called once before it.
  virtual void open() = 0;
  // Hands one byte to the device and returns when the device has taken it.
  virtual void send(std::uint8_t byte) = 0;
  // What was sent since the last call is one whole printout: a spooler hands
  // it over now, as one job, so that its pages come out together.
  virtual void endJob() = 0;
  // Releases the device; a printout cut short is handed over as it is. Runs
  // on the way out, after failures too, so it reports nothing.
  virtual void close() noexcept = 0;
};

}  // namespace lm
