#include "play/PlayLoop.h"

#include "play/Board.h"

// Placeholder until the play loop lands.
namespace lm {

PlayOutcome playPuzzle(Devices& devices, Puzzle& puzzle) {
  Console& console = devices.console;
  drawKeyCount(console, puzzle.keyCount);
  for (;;) {
    const KeyValue key = console.waitKey();
    if (key[0] == code::escape) {
      console.setColor(0, 0);
      return PlayOutcome::Quit;
    }
  }
}

}  // namespace lm
