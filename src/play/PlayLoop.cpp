#include "play/PlayLoop.h"

#include "play/Board.h"
#include "play/CursorMoves.h"
#include "play/LetterJudge.h"
#include "play/QuitQuestion.h"

namespace lm {
namespace {

// What the loop does after a key.
enum class Next {
  Repaint,  // repaint the previous and the cursor cell, then wait
  Wait,     // wait for the next key; nothing changed on screen
  Quit,
  Solved,
};

constexpr bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void repaint(Console& console, const Puzzle& puzzle) {
  const LetterCell& previous = puzzle.cells[puzzle.previousCell];
  paintCell(console, previous, previous.shown == previous.answer ? 15 : 7, 1);
  paintCell(console, puzzle.cells[puzzle.cursorCell], 0, 7);
}

Next handleKey(Console& console, Puzzle& puzzle, const KeyValue& key) {
  if (key[0] == code::escape) return confirmQuit(console, puzzle) ? Next::Quit : Next::Repaint;
  if (key == "Q") {
    // F1 reads as "Q". The printout of the puzzle and its answer key belongs
    // here; it comes back with the puzzle, keyCount and previousCell unchanged.
    return Next::Repaint;
  }
  // Also for a key that is then ignored: the next repaint starts from here.
  puzzle.previousCell = puzzle.cursorCell;
  if (key.back() != key.front()) {
    switch (static_cast<unsigned char>(key.back())) {
      case scan::right:
      case scan::down: stepForward(puzzle); return Next::Repaint;
      case scan::up:
      case scan::left: stepBack(puzzle); return Next::Repaint;
      default: return Next::Wait;
    }
  }
  const auto typed = static_cast<unsigned char>(key[0]);
  if (!isLetter(typed)) return Next::Wait;
  if (!judgeLetter(console, puzzle, typed)) return Next::Repaint;
  if (puzzle.mode == GameMode::Easy && typed > 96) fillInLetter(console, puzzle, typed);
  puzzle.solvedCount = countSolved(puzzle);
  if (puzzle.solvedCount == puzzle.cellCount) return Next::Solved;
  advanceCursor(puzzle);
  return Next::Repaint;
}

}  // namespace

PlayOutcome playPuzzle(Devices& devices, Puzzle& puzzle, const PlayWatch& watch) {
  Console& console = devices.console;
  for (int i = 1; i <= puzzle.cellCount; ++i) puzzle.cells[i].solved = false;
  drawKeyCount(console, puzzle.keyCount);
  for (;;) {
    repaint(console, puzzle);
    Next next = Next::Wait;
    while (next == Next::Wait) {
      const KeyValue key = console.waitKey();
      next = handleKey(console, puzzle, key);
      if (watch.afterKey) watch.afterKey(puzzle, key);
    }
    if (next == Next::Quit) return PlayOutcome::Quit;
    if (next == Next::Solved) return PlayOutcome::Solved;
  }
}

}  // namespace lm
