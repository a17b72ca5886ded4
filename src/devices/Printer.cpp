#include "devices/Printer.h"

#include "devices/LineLayout.h"

namespace lm {
namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

void Printer::sendByte(std::uint8_t byte) {
  if (!open_) {
    port_.open();
    open_ = true;
  }
  port_.send(byte);
}

void Printer::sendChar(std::uint8_t ch) {
  sendByte(ch);
  if (ch >= 32) {
    ++position_;
    if (position_ >= kWidth) lineEnd();
  } else if (ch == kCarriageReturn) {
    position_ = 0;
  } else if (ch == kBackspace && position_ > 0) {
    --position_;
  }
}

void Printer::lineEnd() {
  sendChar(kCarriageReturn);
  sendChar(kLineFeed);
}

void Printer::print(std::string_view text, LineEnd end) {
  if (startsNewLine(text.size(), position_, kWidth)) lineEnd();
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == kCarriageReturn) {
      lineEnd();
    } else {
      sendChar(ch);
    }
  }
  if (end == LineEnd::Yes) lineEnd();
}

void Printer::printNumber(double value, NumberFormat format, LineEnd end) {
  for (const char c : formatNumber(value, format)) sendChar(static_cast<std::uint8_t>(c));
  if (end == LineEnd::Yes) lineEnd();
}

void Printer::tab(int column) {
  const ColumnMove move = columnMove(column, position_, kWidth);
  if (move.lineEndFirst) lineEnd();
  for (int i = 0; i < move.blanks; ++i) sendChar(' ');
}

void Printer::formFeed() { sendChar(kFormFeed); }

void Printer::endJob() {
  if (open_) port_.endJob();
}

void Printer::close() noexcept {
  if (!open_) return;
  open_ = false;
  port_.close();
}

}  // namespace lm
