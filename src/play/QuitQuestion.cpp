#include "play/QuitQuestion.h"

#include "play/Board.h"

namespace lm {

bool confirmQuit(Console& console, const Puzzle& puzzle) {
  console.setColor(3, 1);
  console.moveTo(25, 1);
  console.spaces(79);
  console.moveTo(25, 1);
  console.print("Are you sure you want to quit?");
  console.setColor(0, 0);
  for (;;) {
    const KeyValue key = console.waitKey();
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n") {
      drawStatusLine(console);
      drawKeyCount(console, puzzle.keyCount);
      return false;
    }
  }
}

}  // namespace lm
