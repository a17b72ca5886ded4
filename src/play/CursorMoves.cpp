#include "play/CursorMoves.h"

namespace lm {
namespace {

// One step and at most 50 more, so the search never runs round a long puzzle.
constexpr int kEasySearchSteps = 50;

}  // namespace

void stepForward(Puzzle& puzzle) {
  puzzle.cursorCell = puzzle.cursorCell >= puzzle.cellCount ? 1 : puzzle.cursorCell + 1;
}

void stepBack(Puzzle& puzzle) {
  puzzle.cursorCell = puzzle.cursorCell <= 1 ? puzzle.cellCount : puzzle.cursorCell - 1;
}

void advanceCursor(Puzzle& puzzle) {
  stepForward(puzzle);
  if (puzzle.mode != GameMode::Easy) return;
  for (int step = 0; step < kEasySearchSteps; ++step) {
    if (puzzle.cells[puzzle.cursorCell].shown == '_') return;
    stepForward(puzzle);
  }
}

}  // namespace lm
