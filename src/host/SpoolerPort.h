#pragma once

// The print system's default queue, reached through its standard lp command.
// Every printout is one job: lp starts with the printout's first byte, and at
// the printout's end its input is closed, so that lp hands the pages over
// together, and the game waits until lp has ended. lp gets no argument, so
// that its own choice of queue (LPDEST, PRINTER, the user's default) holds;
// nothing of the game's content goes on its command line.
//
// lp gets the stream as UTF-8, so that the print system's text filter lays the
// pages out on any printer: the controls a printer acts on (backspace, tab,
// line feed, form feed, carriage return) as they are, every other byte as its
// code page 437 glyph.
//
// Failures: lp that cannot be started, is killed, exits with a status other
// than 0 or stops reading gives "Device unavailable"; lp that neither takes a
// byte nor ends within the deadline gives "Device timeout", and is killed.
// What lp wrote to standard error (its last 4 KiB, control characters
// escaped), and how it ended when that went wrong, is appended to the
// messages, for standard error once the terminal is restored; of many
// printouts' messages the last lines up to kMessagesKept bytes are kept.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devices/PrinterPort.h"
#include "host/PipedProgram.h"

namespace lm {

class SpoolerPort : public PrinterPort {
 public:
  // How long lp may take a byte, or end after the printout's end.
  static constexpr std::chrono::seconds kDeadline{60};
  static constexpr std::size_t kMessagesKept = std::size_t{16} * 1024;

  SpoolerPort(std::string lpProgram, std::string& messages, std::chrono::milliseconds deadline = kDeadline);
  ~SpoolerPort() override { SpoolerPort::close(); }

  void open() override {}
  void send(std::uint8_t byte) override;
  void endJob() override;
  void close() noexcept override;

 private:
  PipedProgram::Deadline deadline() const;
  // Waits for lp's end; false when it is overdue, and killed.
  bool waitForEnd();
  [[noreturn]] void stopBySignal();
  [[noreturn]] void fail(const char* message, std::uint16_t offset, std::string_view note = {});
  // Appends lp's error text, then `note` or, when it ended badly, how it ended.
  void keepMessages(std::string_view note);

  std::string lpProgram_;
  std::string& messages_;
  std::chrono::milliseconds deadline_;
  std::optional<PipedProgram> lp_;  // the job in progress
};

// The UTF-8 text in which lp gets one byte of the printer stream.
std::string spoolerText(std::uint8_t byte);

}  // namespace lm
