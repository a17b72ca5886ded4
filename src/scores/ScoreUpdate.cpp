#include "scores/ScoreUpdate.h"

#include <string>

namespace lm {
namespace {

constexpr int kMessageRow = 12;
constexpr int kPromptRow = 22;

ScoreTable readTable(const RecordFilePlace& place) {
  ScoreTable table;
  RecordFile file;
  openScoreFile(file, place);
  readScoreEntries(file, table);
  if (file.isOpen()) file.close();
  return table;
}

// The new row in bright white, then the name typed over its blanks.
std::string takeName(Devices& devices, float score, int place) {
  Console& console = devices.console;
  const int row = scoreLayout::row(place);
  console.setColor(color::brightWhite, color::blue);
  console.moveTo(row, 1);
  console.spaces(scoreLayout::kNameWidth);
  console.moveTo(row, scoreLayout::kScoreColumn);
  console.printNumber(score, NumberFormat::Thousands);
  console.moveTo(row, scoreLayout::kDateColumn);
  console.print(devices.clock.dateText(), LineEnd::Yes);

  console.setColor(color::brown, color::blue);
  console.moveTo(kPromptRow, 1);
  console.print("Enter your name on the top score list", LineEnd::Yes);

  console.setColor(color::brightWhite, color::blue);
  console.moveTo(row, 1);
  std::string name = console.readLine();
  if (name.empty()) {
    name = "Mystery Decoder";
    console.moveTo(row, 1);
    console.print(name, LineEnd::Yes);
  }
  return name;
}

}  // namespace

void updateScoreTable(Devices& devices, float score, const RecordFilePlace& tableFile) {
  Console& console = devices.console;
  ScoreTable table = readTable(tableFile);
  const int place = findPlace(table, score);
  if (place == 0) {
    console.setColor(color::red, color::blue);
    console.moveTo(kMessageRow, 1);
    console.print("Sorry. Your score did not make the top ten list.", LineEnd::Yes);
    return;
  }
  makeRoom(table, place);
  showScoreRows(console, table);  // the old entry still on the new row, for now
  const std::string name = takeName(devices, score, place);
  placeScore(tableFile, ScoreEntry{name, score, devices.clock.dateText()});
}

int placeScore(const RecordFilePlace& tableFile, const ScoreEntry& entry) {
  if (!tableFile.isFile()) return findPlace(readTable(tableFile), entry.score);
  RecordFileUpdate update;
  openScoreFile(update, tableFile);
  ScoreTable table;
  readScoreEntries(update.file(), table);
  const int place = findPlace(table, entry.score);
  if (place != 0) {
    makeRoom(table, place);
    table.entries[place] = entry;
    writeScoreEntries(update.file(), table);
    update.commit();
  }
  update.close();
  return place;
}

}  // namespace lm
