#include "host/TerminfoCaps.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

// Padding such as "$<5>" or "$<100/>" is a delay for tputs to make, not bytes
// for the terminal; sequences sent with write leave it out.
std::string withoutPadding(std::string_view sequence) {
  std::string bytes;
  for (std::size_t at = 0; at < sequence.size(); ++at) {
    if (sequence.substr(at, 2) == "$<") {
      const std::size_t close = sequence.find('>', at);
      if (close != std::string_view::npos &&
          sequence.substr(at + 2, close - at - 2).find_first_not_of("0123456789.*/") ==
              std::string_view::npos) {
        at = close;
        continue;
      }
    }
    bytes += sequence[at];
  }
  return bytes;
}

}  // namespace

std::string text(const char* capName) {
  const char* value = lookUp(capName);
  return value ? withoutPadding(value) : std::string();
}

std::string withNumber(const char* capName, int value) {
  const char* pattern = lookUp(capName);
  if (pattern == nullptr) return {};
  const char* filled = tiparm(pattern, value);
  return filled ? withoutPadding(filled) : std::string();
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
