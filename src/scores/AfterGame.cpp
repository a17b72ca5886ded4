#include "scores/AfterGame.h"

#include <string>

#include "scores/ScoreTable.h"

namespace lm {
namespace {

constexpr int kPromptRow = 22;
constexpr int kLabelRow = 25;

// Row 22 blanked to column 79 in brown on blue and the question written
// there, then black on black for the key wait.
void ask(Console& console, std::string_view question) {
  console.moveTo(kPromptRow, 1);
  console.setColor(color::brown, color::blue);
  console.spaces(79);
  console.moveTo(kPromptRow, 1);
  console.print(question);
  console.setColor(color::black, color::black);
}

void showLabel(Console& console) {
  console.setColor(color::red, color::blue);
  console.moveTo(kLabelRow, 1);
  console.print("F1 - Reset scores");
}

// Row 25 as the confirmation leaves it: the completion screen's label gone.
void removeLabel(Console& console) {
  console.setColor(color::brown, color::blue);
  console.moveTo(kLabelRow, 1);
  console.spaces(30);
}

bool isYes(Key key) { return key == Key('Y') || key == Key('y'); }
bool isNo(Key key) { return key == Key('N') || key == Key('n'); }

}  // namespace

PlayAgain askPlayAgain(Devices& devices, const RecordFilePlace& tableFile, ScoreReset reset) {
  Console& console = devices.console;
  const bool offered = reset == ScoreReset::offered;
  if (offered) {
    showLabel(console);
  } else {
    removeLabel(console);
  }
  for (;;) {
    ask(console, "Want to play again? ");
    for (;;) {
      const Key key = console.waitKey();
      if (isYes(key)) return PlayAgain::Yes;
      if (isNo(key)) return PlayAgain::No;
      if (key == Key('Q') && offered) break;
    }
    // After a reset the label stays away, yet F1 still works.
    if (!confirmReset(devices, tableFile)) showLabel(console);
  }
}

bool confirmReset(Devices& devices, const RecordFilePlace& tableFile) {
  Console& console = devices.console;
  removeLabel(console);
  ask(console, "Are you sure you want to reset the scores? ");
  for (;;) {
    const Key key = console.waitKey();
    if (isYes(key)) {
      resetScoreTable(console, tableFile);
      return true;
    }
    if (isNo(key)) return false;
  }
}

void resetScoreTable(Console& console, const RecordFilePlace& tableFile) {
  const std::string dashedName(25, '-');
  const std::string dashedDate(10, '-');
  ScoreTable table;
  for (int n = 1; n <= ScoreTable::kEntries; ++n) table.entries[n] = ScoreEntry{dashedName, 0.0F, dashedDate};

  console.setColor(color::white, color::blue);
  if (!tableFile.isFile()) {
    showScoreRows(console, table);
    return;
  }
  RecordFileUpdate update;
  openScoreFile(update, tableFile);
  writeScoreEntries(update.file(), table);
  update.commit();
  readScoreEntries(update.file(), table);
  showScoreRows(console, table);
  update.close();
}

}  // namespace lm
