#include "scores/CompletionScreen.h"

#include "play/HandOver.h"
#include "scores/Score.h"
#include "screens/ScreenHeader.h"

namespace lm {
namespace {

constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kWhite = 7;
constexpr int kBlinkingGreen = 16 + kGreen;

}  // namespace

Completion completeGame(Devices& devices, const Puzzle& puzzle) {
  const float score = computeScore(scoreNumerator(puzzle), puzzle.keyCount);
  showCompletionScreen(devices, puzzle, score);
  return Completion{score, scoreTableFile(puzzle.mode)};
}

void showCompletionScreen(Devices& devices, const Puzzle& puzzle, float score) {
  Console& console = devices.console;
  console.setColor(kWhite, kBlue);
  console.clear();
  drawScreenHeader(console, devices.clock);

  console.setColor(kBlinkingGreen, kBlue);
  console.moveTo(4, 1);
  console.print("CONGRATULATIONS!");
  console.setColor(kGreen, kBlue);
  console.print("  You did it!  It took you ");
  console.printNumber(puzzle.keyCount, NumberFormat::ThreeDigits);
  console.print(" keys and you got a score of ");
  console.printNumber(score, NumberFormat::Thousands, LineEnd::Yes);

  console.setColor(kWhite, kBlue);
  for (int line = 1; line <= QuoteRecord::kLines; ++line) {
    console.moveTo(4 + line, 1);
    console.print(puzzle.quote.lines[line], LineEnd::Yes);
  }
  console.moveTo(5, 40);
  console.print("A quote by " + puzzle.quote.author, LineEnd::Yes);
}

}  // namespace lm
