#include "scores/AfterGame.h"

#include <string>

#include "scores/ScoreTable.h"

namespace lm {
namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kRed = 4;
constexpr int kBrown = 6;
constexpr int kWhite = 7;

constexpr int kPromptRow = 22;
constexpr int kLabelRow = 25;

// Row 22 blanked to column 79 in brown on blue and the question written
// there, then black on black for the key wait.
void ask(Console& console, std::string_view question) {
  console.moveTo(kPromptRow, 1);
  console.setColor(kBrown, kBlue);
  console.spaces(79);
  console.moveTo(kPromptRow, 1);
  console.print(question);
  console.setColor(kBlack, kBlack);
}

void showLabel(Console& console) {
  console.setColor(kRed, kBlue);
  console.moveTo(kLabelRow, 1);
  console.print("F1 - Reset scores");
}

bool isYes(const KeyValue& key) { return key == "Y" || key == "y"; }
bool isNo(const KeyValue& key) { return key == "N" || key == "n"; }

}  // namespace

PlayAgain askPlayAgain(Devices& devices, std::string_view tableFile) {
  Console& console = devices.console;
  showLabel(console);
  for (;;) {
    ask(console, "Want to play again? ");
    for (;;) {
      const KeyValue key = console.waitKey();
      if (isYes(key)) return PlayAgain::Yes;
      if (isNo(key)) return PlayAgain::No;
      if (key == "Q") break;
    }
    // After a reset the label stays away, yet F1 still works.
    if (!confirmReset(devices, tableFile)) showLabel(console);
  }
}

bool confirmReset(Devices& devices, std::string_view tableFile) {
  Console& console = devices.console;
  console.setColor(kBrown, kBlue);
  console.moveTo(kLabelRow, 1);
  console.spaces(30);
  ask(console, "Are you sure you want to reset the scores? ");
  for (;;) {
    const KeyValue key = console.waitKey();
    if (isYes(key)) {
      resetScoreTable(console, tableFile);
      return true;
    }
    if (isNo(key)) return false;
  }
}

void resetScoreTable(Console& console, std::string_view tableFile) {
  const std::string dashedName(25, '-');
  const std::string dashedDate(10, '-');
  ScoreTable table;
  for (int n = 1; n <= ScoreTable::kEntries; ++n) table.entries[n] = ScoreEntry{dashedName, 0.0F, dashedDate};

  RecordFileUpdate update;
  openScoreFile(update, tableFile);
  writeScoreEntries(update.file(), table);
  update.commit();
  readScoreEntries(update.file(), table);
  console.setColor(kWhite, kBlue);
  showScoreRows(console, table);
  update.close();
}

}  // namespace lm
