#include "host/TerminfoCaps.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>

namespace lm::terminfo {
namespace {

// tigetstr answers (char*)-1 for a name that is not a string capability;
// comparing with that marker needs the cast.
const char* lookUp(const char* capName) {
  const char* value = tigetstr(capName);
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

}  // namespace

std::string text(const char* capName) {
  const char* value = lookUp(capName);
  return value ? std::string(value) : std::string();
}

std::string withNumber(const char* capName, int value) {
  const char* pattern = lookUp(capName);
  if (pattern == nullptr) return {};
  const char* filled = tiparm(pattern, value);
  return filled ? std::string(filled) : std::string();
}

void send(int terminalFd, const std::string& sequence) {
  std::size_t sent = 0;
  while (sent < sequence.size()) {
    const ssize_t written = write(terminalFd, sequence.data() + sent, sequence.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that fails here is gone; the reads will tell
    sent += static_cast<std::size_t>(written);
  }
}

}  // namespace lm::terminfo
