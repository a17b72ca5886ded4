#include "support/TerminalWindow.h"

#include <string>

#include "support/Deadline.h"

namespace lm::e2e {
namespace {

// One cell a character: the bytes that do not continue a UTF-8 sequence.
int glyphCount(std::string_view utf8) {
  int count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

TerminalWindow::TerminalWindow(int rows, int cols) : pty_(rows, cols), screen_(rows, cols) {}

bool TerminalWindow::pump(std::chrono::milliseconds limit) {
  const std::string output = pty_.read(limit);
  if (output.empty()) return false;
  lastOutputAt_ = std::chrono::steady_clock::now();
  bytesReceived_ += output.size();
  output_.append(output);
  screen_.feed(output);
  const std::string replies = screen_.takeReplies();
  if (!replies.empty() && pty_.terminalSideOpen()) pty_.type(replies);
  return true;
}

bool TerminalWindow::waitUntil(const ScreenCondition& done, std::chrono::milliseconds limit) {
  const test::Deadline deadline(limit);
  for (;;) {
    if (done(screen_)) return true;
    if (deadline.passed()) return false;
    if (!pump(std::chrono::milliseconds(deadline.msLeft())) && !pty_.terminalSideOpen()) return done(screen_);
  }
}

bool TerminalWindow::waitForText(std::string_view utf8, std::chrono::milliseconds limit) {
  return waitUntil([utf8](const VtScreen& screen) { return screen.contains(utf8); }, limit);
}

bool TerminalWindow::waitForTextAt(int row, int col, std::string_view utf8, std::chrono::milliseconds limit) {
  const int cells = glyphCount(utf8);
  return waitUntil([&](const VtScreen& screen) { return screen.text(row, col, cells) == utf8; }, limit);
}

std::size_t TerminalWindow::readSome(std::chrono::milliseconds limit) {
  const std::size_t before = bytesReceived_;
  pump(limit);
  return bytesReceived_ - before;
}

void TerminalWindow::resize(int rows, int cols) {
  screen_.resize(rows, cols);
  pty_.resize(rows, cols);
}

}  // namespace lm::e2e
