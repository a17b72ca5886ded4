#include "play/Board.h"

// Placeholder until the board lands.
namespace lm {

void drawStatusLine(Console& console) {
  console.setColor(4, 1);
  console.moveTo(25, 1);
  console.print("ESC - quit              F1 - print");
}

void drawKeyCount(Console& console, int keyCount) {
  console.setColor(3, 1);
  console.moveTo(25, 40);
  console.print("You've pressed ");
  console.printNumber(keyCount, NumberFormat::ThreeDigits);
  console.print(" keys so far.");
}

void paintCell(Console& console, const LetterCell& cell, int foreground, int background) {
  console.moveTo(cell.row, cell.column);
  console.setColor(foreground, background);
  console.print(std::string(1, cell.shown));
}

void drawBoard(Console& console, Puzzle& puzzle) {
  console.setColor(6, 1);
  console.clear();
  drawStatusLine(console);
  for (int n = 1; n <= puzzle.cellCount; ++n) paintCell(console, puzzle.cells[n], 7, 1);
  puzzle.cursorCell = puzzle.previousCell = 1;
  puzzle.keyCount = puzzle.solvedCount = 0;
}

}  // namespace lm
