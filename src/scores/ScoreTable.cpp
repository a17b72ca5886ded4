#include "scores/ScoreTable.h"

namespace lm {
namespace {

constexpr int kRecordLength = 66;

namespace field {
constexpr int name = 1;
constexpr int score = 2;
constexpr int date = 3;
}  // namespace field

}  // namespace

void openScoreFile(RecordFile& file, const RecordFilePlace& table) {
  file.openAt(table, kRecordLength, {scoreLayout::kNameWidth, 6, 10});
}

void openScoreFile(RecordFileUpdate& update, const RecordFilePlace& table) {
  update.openAt(table, kRecordLength, {scoreLayout::kNameWidth, 6, 10});
}

void readScoreEntries(RecordFile& file, ScoreTable& table) {
  if (!file.isOpen()) {
    const ScoreEntry missing{std::string(scoreLayout::kNameWidth, '\0'), 0.0F, std::string(10, '\0')};
    for (int n = 1; n <= ScoreTable::kEntries; ++n) table.entries[n] = missing;
    return;
  }
  for (int n = 1; n <= ScoreTable::kEntries; ++n) {
    file.read(n);
    table.entries[n] =
        ScoreEntry{file.getText(field::name), file.getSingle(field::score), file.getText(field::date)};
  }
}

int findPlace(const ScoreTable& table, float score) {
  for (int n = 1; n <= ScoreTable::kEntries; ++n) {
    if (table.entries[n].score < score) return n;
  }
  return 0;
}

void makeRoom(ScoreTable& table, int place) {
  for (int n = ScoreTable::kEntries; n >= place; --n) table.entries[n + 1] = table.entries[n];
}

void showScoreRows(Console& console, const ScoreTable& table) {
  for (int n = 1; n <= ScoreTable::kEntries; ++n) {
    const ScoreEntry& entry = table.entries[n];
    const int row = scoreLayout::row(n);
    console.moveTo(row, 1);
    console.print(entry.name, LineEnd::Yes);
    console.moveTo(row, scoreLayout::kScoreColumn);
    console.printNumber(entry.score, NumberFormat::Thousands, LineEnd::Yes);
    console.moveTo(row, scoreLayout::kDateColumn);
    console.print(entry.date, LineEnd::Yes);
  }
}

void writeScoreEntries(RecordFile& file, const ScoreTable& table) {
  for (int n = 1; n <= ScoreTable::kEntries; ++n) {
    const ScoreEntry& entry = table.entries[n];
    file.setText(field::name, entry.name);
    file.setSingle(field::score, entry.score);
    file.setText(field::date, entry.date);
    file.write(n);
  }
}

}  // namespace lm
