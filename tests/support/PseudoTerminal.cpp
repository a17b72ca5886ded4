#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/Deadline.h"

namespace lm::test {
namespace {

std::runtime_error systemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

winsize windowSize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  return size;
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int cols) {
  int terminal = -1;
  int program = -1;
  winsize size = windowSize(rows, cols);
  if (::openpty(&terminal, &program, nullptr, nullptr, &size) != 0) throw systemError("openpty");
  terminal_.reset(terminal);
  program_.reset(program);
  ::fcntl(terminal, F_SETFL, ::fcntl(terminal, F_GETFL) | O_NONBLOCK);
  ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
  ::fcntl(program, F_SETFD, FD_CLOEXEC);
  modes_.reset(::fcntl(terminal, F_DUPFD_CLOEXEC, 0));
}

std::optional<termios> PseudoTerminal::modes() const {
  termios modes{};
  if (!modes_.valid() || ::tcgetattr(modes_.get(), &modes) != 0) return std::nullopt;
  return modes;
}

void PseudoTerminal::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(terminal_.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        pollfd out{terminal_.get(), POLLOUT, 0};
        ::poll(&out, 1, 100);
        continue;
      }
      throw systemError("write to pty");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string PseudoTerminal::read(std::chrono::milliseconds limit) {
  if (!terminal_.valid()) return {};
  pollfd in{terminal_.get(), POLLIN, 0};
  if (::poll(&in, 1, static_cast<int>(limit.count())) <= 0) return {};
  std::string got;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(terminal_.get(), buffer, sizeof buffer);
    if (count <= 0) break;  // EAGAIN: all taken; EIO: the program's side is closed
    got.append(buffer, static_cast<std::size_t>(count));
  }
  // Nothing more will come; a closed side keeps later polls from returning at once.
  if (got.empty() && (in.revents & (POLLHUP | POLLERR)) != 0) terminal_.reset();
  return got;
}

int PseudoTerminal::typedAhead() const {
  int waiting = 0;
  if (::ioctl(program_.get(), FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

bool PseudoTerminal::waitForTypedAhead(std::chrono::milliseconds limit) const {
  const Deadline deadline(limit);
  while (typedAhead() == 0) {
    if (deadline.passed()) return false;
    pollfd in{program_.get(), POLLIN, 0};
    ::poll(&in, 1, deadline.msLeft());
  }
  return true;
}

void PseudoTerminal::resize(int rows, int cols) {
  const winsize size = windowSize(rows, cols);
  if (terminal_.valid() && ::ioctl(terminal_.get(), TIOCSWINSZ, &size) != 0) throw systemError("TIOCSWINSZ");
}

StdioStream PseudoTerminal::openProgramStream(const char* mode) const {
  const int copy = ::fcntl(program_.get(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throw systemError("dup");
  std::FILE* stream = ::fdopen(copy, mode);
  if (stream == nullptr) {
    const FileDescriptor unused(copy);
    throw systemError("fdopen");
  }
  return StdioStream(stream);
}

}  // namespace lm::test
