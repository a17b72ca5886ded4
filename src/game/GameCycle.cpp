#include "game/GameCycle.h"

#include "game/Cipher.h"
#include "game/QuoteLibrary.h"
#include "play/Board.h"
#include "play/PlayLoop.h"
#include "scores/AfterGame.h"
#include "scores/CompletionScreen.h"
#include "scores/ScoreUpdate.h"
#include "screens/InstructionsScreen.h"
#include "screens/TitleScreen.h"

namespace lm {

void preparePuzzle(RandomSource& random, Puzzle& puzzle) {
  drawQuote(random, puzzle);
  countLetters(puzzle);
  makeCipher(random, puzzle);
  buildCodeGrid(puzzle);
  buildCells(puzzle);
}

int runGameCycle(Devices& devices) {
  Console& console = devices.console;
  bool skipInstructions = false;
  console.bindFunctionKey(1, "Q");
  showTitleScreen(console);

  Puzzle puzzle;  // one for the whole run, refilled by every game
  for (;;) {
    // Restart point. Every way here leaves black on black in force, so the
    // screen stays black while the puzzle is built.
    console.clear();
    preparePuzzle(devices.random, puzzle);
    if (!skipInstructions) {
      const auto mode = showInstructions(devices);
      if (!mode) {
        console.endProgram();
        return 0;
      }
      puzzle.mode = *mode;
    }
    drawBoard(console, puzzle);
    switch (playPuzzle(devices, puzzle)) {
      case PlayOutcome::Quit: skipInstructions = false; break;
      case PlayOutcome::Solved: {
        const Completion completion = completeGame(devices, puzzle);
        updateScoreTable(devices, completion.score, completion.tableFile);
        // Yes: the next game keeps the mode and skips the instructions.
        skipInstructions = askPlayAgain(devices, completion.tableFile) == PlayAgain::Yes;
        break;
      }
    }
  }
}

}  // namespace lm
