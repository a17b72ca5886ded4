#pragma once

// The printer stream: characters as they come, lines ended by carriage return
// and line feed, and the print position on the current line, from 0 to 80.
//
// Rules of the stream:
// - A character from 32 up adds 1 to the position; at 80 a line end follows
//   at once. A carriage return sets it to 0 (and a line feed follows it in a
//   text), a backspace takes 1 off above 0, every other control character,
//   the form feed included, leaves it as it is.
// - print starts a text that does not fit the rest of the line on a new line,
//   unless the position is 0. Numbers skip that step.
// - The device is opened at the first character sent and stays open until
//   close; the position lives as long as the stream.

#include <cstdint>
#include <string_view>

#include "devices/LineEnd.h"
#include "devices/NumberFormat.h"
#include "devices/PrinterPort.h"

namespace lm {

class Printer {
 public:
  static constexpr int kWidth = 80;

  explicit Printer(PrinterPort& port) : port_(port) {}
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer() { close(); }

  void print(std::string_view text, LineEnd end = LineEnd::No);
  // The number laid out as on the screen, then a line end if asked.
  void printNumber(double value, NumberFormat format, LineEnd end = LineEnd::No);
  // Blanks up to column `column` (1 to 80; beyond 80 modulo 80, 0 as 1),
  // ending the line first when that column lies left of the position.
  void tab(int column);
  // The form feed character alone; the position stays.
  void formFeed();
  // The printout is complete: a spooler hands it over as one job.
  void endJob();
  // Closes the device if it is open; the next character opens it again.
  void close() noexcept;

  int position() const { return position_; }

 private:
  void sendChar(std::uint8_t ch);
  void sendByte(std::uint8_t byte);
  void lineEnd();

  PrinterPort& port_;
  bool open_ = false;
  int position_ = 0;
};

}  // namespace lm
