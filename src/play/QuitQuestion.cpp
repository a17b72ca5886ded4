#include "play/QuitQuestion.h"

#include "play/Board.h"

namespace lm {

bool confirmQuit(Console& console, const Puzzle& puzzle) {
  console.setColor(color::cyan, color::blue);
  console.moveTo(board::kStatusRow, 1);
  console.spaces(79);
  console.moveTo(board::kStatusRow, 1);
  console.print("Are you sure you want to quit?");
  console.setColor(color::black, color::black);
  for (;;) {
    const Key key = console.waitKey();
    if (key == Key('Y') || key == Key('y')) return true;
    if (key == Key('N') || key == Key('n')) {
      drawStatusLine(console);
      drawKeyCount(console, puzzle.keyCount);
      return false;
    }
  }
}

}  // namespace lm
