// The trivial program against which make bench sets the game's key to screen:
// on its terminal in raw mode, every byte read is written straight back. Its
// round trip is what the pseudo-terminal itself costs.

#include <termios.h>
#include <unistd.h>

int main() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  char bytes[256];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) return 0;
    if (write(STDOUT_FILENO, bytes, static_cast<size_t>(got)) != got) return 1;
  }
}
