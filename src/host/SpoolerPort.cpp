#include "host/SpoolerPort.h"

#include <sys/wait.h>

#include <system_error>

#include "devices/Cp437.h"
#include "devices/FailureSites.h"
#include "devices/FatalError.h"
#include "host/EscapedText.h"
#include "host/HostSignals.h"

namespace lm {
namespace {

bool endedWell(const PipedProgram& program) {
  const std::optional<int> status = program.status();
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

constexpr bool printerActsOn(std::uint8_t byte) {
  return byte == 8 || byte == 9 || byte == 10 || byte == 12 || byte == 13;
}

}  // namespace

std::string spoolerText(std::uint8_t byte) {
  if (printerActsOn(byte)) return std::string(1, static_cast<char>(byte));
  std::string utf8;
  appendUtf8(utf8, cp437Glyph(byte));
  return utf8;
}

SpoolerPort::SpoolerPort(std::string lpProgram, std::string& messages, std::chrono::milliseconds deadline)
    : lpProgram_(std::move(lpProgram)), messages_(messages), deadline_(deadline) {}

PipedProgram::Deadline SpoolerPort::deadline() const { return std::chrono::steady_clock::now() + deadline_; }

void SpoolerPort::keepMessages(std::string_view note) {
  // Shown on the user's terminal later: lp's text must not act there.
  messages_ += escapedLines(lp_->errorText());
  if (!messages_.empty() && messages_.back() != '\n') messages_ += '\n';
  const std::optional<int> status = lp_->status();
  if (!note.empty()) {
    messages_ += std::string(note) + "\n";
  } else if (status && (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)) {
    messages_ += describeEnd("lp", *status) + "\n";
  }
  // Many printouts with a chatty lp: the newest messages are the ones kept.
  if (messages_.size() > kMessagesKept) {
    const std::size_t cut = messages_.find('\n', messages_.size() - kMessagesKept);
    messages_.erase(0, cut == std::string::npos ? messages_.size() : cut + 1);
  }
}

void SpoolerPort::stopBySignal() {
  lp_.reset();
  throw HostSignal{hostSignals::endingSignal()};
}

void SpoolerPort::fail(const char* message, std::uint16_t offset, std::string_view note) {
  keepMessages(note);
  lp_.reset();
  throw FatalError(message, {segment::printer, offset});
}

bool SpoolerPort::waitForEnd() {
  switch (lp_->finish(deadline())) {
    case PipedProgram::Wait::Done: return true;
    case PipedProgram::Wait::Interrupted: stopBySignal();
    default: lp_->kill(); return false;
  }
}

void SpoolerPort::send(std::uint8_t byte) {
  if (!lp_) {
    try {
      lp_.emplace(lpProgram_, std::vector<std::string>{"lp"});
    } catch (const std::system_error& error) {
      messages_ += std::string("lp: ") + error.what() + "\n";
      throw FatalError(printerMessage::unavailable, {segment::printer, failureSite::printer::spoolerStart});
    }
  }
  switch (lp_->write(spoolerText(byte), deadline())) {
    case PipedProgram::Wait::Done: return;
    case PipedProgram::Wait::Interrupted: stopBySignal();
    case PipedProgram::Wait::Overdue:
      lp_->kill();
      fail(printerMessage::timeout, failureSite::printer::spoolerSend,
           "lp took no more of the printout and was ended");
    case PipedProgram::Wait::Closed:
      // It stopped reading: it has ended or is ending, and how tells why.
      waitForEnd();
      fail(printerMessage::unavailable, failureSite::printer::spoolerSend,
           endedWell(*lp_) ? "lp stopped reading the printout" : "");
  }
}

void SpoolerPort::endJob() {
  if (!lp_) return;
  if (!waitForEnd())
    fail(printerMessage::timeout, failureSite::printer::spoolerJobEnd,
         "lp had not ended in time after the printout and was ended");
  if (!endedWell(*lp_)) fail(printerMessage::unavailable, failureSite::printer::spoolerJobEnd);
  keepMessages({});
  lp_.reset();
}

void SpoolerPort::close() noexcept {
  if (!lp_) return;
  // A printout cut short: lp hands over what it has, unless the game is
  // being ended by a signal and must not wait.
  if (hostSignals::endingSignal() != 0 || lp_->finish(deadline()) != PipedProgram::Wait::Done) lp_->kill();
  keepMessages({});
  lp_.reset();
}

}  // namespace lm
