#pragma once

// A printer device in a test: a pseudo-terminal in raw mode, whose program
// side is a character device that takes bytes unchanged, and whose terminal
// side gives back what the game sent.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/PseudoTerminal.h"

namespace lm::test {

class PtyPrinter {
 public:
  PtyPrinter() {
    termios raw{};
    ::tcgetattr(pty_.programFd(), &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(pty_.programFd(), TCSANOW, &raw);
  }

  // The device's path, to stand for /dev/lp0.
  std::string path() const { return ::ttyname(pty_.programFd()); }

  // All that came within `limit`, once `count` bytes have come or time is up.
  std::string received(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string got;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
      got += pty_.read(std::chrono::milliseconds(50));
    }
    return got;
  }

 private:
  PseudoTerminal pty_{25, 80};
};

}  // namespace lm::test
