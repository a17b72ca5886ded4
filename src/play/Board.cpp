#include "play/Board.h"

#include <string>

#include "play/BoardSlot.h"
#include "play/InertText.h"

namespace lm {
namespace {

constexpr int kBrown = 6;
constexpr int kWhite = 7;
constexpr int kBlue = 1;

void writeSlots(Console& console, const Puzzle& puzzle, int line, SlotRow row) {
  const int first = QuoteRecord::kLineLength * (line - 1) + 1;
  for (int position = first; position < first + QuoteRecord::kLineLength; ++position) {
    console.print(slotText(puzzle.grid[position], row));
  }
}

}  // namespace

void drawStatusLine(Console& console) {
  console.setColor(4, kBlue);
  console.moveTo(25, 1);
  console.print("ESC - quit              F1 - print");
}

void drawKeyCount(Console& console, int keyCount) {
  console.setColor(3, kBlue);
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
  console.setColor(kBrown, kBlue);
  console.clear();
  drawStatusLine(console);
  console.setColor(kBrown, kBlue);
  console.moveTo(1, 1);
  // 78 columns a row and line ends only: nothing wraps or scrolls, and the
  // rows land on 1, 3, 6, 8, ... 21, 23.
  for (int line = 1; line <= QuoteRecord::kLines; ++line) {
    writeSlots(console, puzzle, line, SlotRow::Code);
    console.lineEnd();
    console.lineEnd();
    console.setColor(kWhite, kBlue);
    writeSlots(console, puzzle, line, SlotRow::Blank);
    if (line < QuoteRecord::kLines) {
      for (int i = 0; i < 3; ++i) console.lineEnd();
      console.setColor(kBrown, kBlue);
    }
  }
  console.moveTo(24, 1);
  console.print("A quote from ");
  console.print(inertText(puzzle.quote.author));

  puzzle.cursorCell = 1;
  puzzle.previousCell = 1;
  puzzle.keyCount = 0;
  puzzle.solvedCount = 0;
}

}  // namespace lm
