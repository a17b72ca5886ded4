#include "support/ScreenRows.h"

#include "devices/Cp437.h"

namespace lm::test {
namespace {

char letterOf(const Cell& cell, const Legend& legend) {
  const int foreground = cell.fg + (cell.blink ? color::kBlinkOffset : 0);
  for (const auto& [letter, look] : legend) {
    if (look.foreground == foreground && look.background == cell.bg) return letter;
  }
  return '?';
}

std::string looksOf(const ScreenGrid& screen, int row, const Legend& legend) {
  std::string looks;
  for (int col = 1; col <= screen.cols(); ++col) looks += letterOf(screen.at(row, col), legend);
  return looks;
}

// The looks of a row given with its last letter held to the end of the row.
std::string heldToTheEnd(const std::string& looks, int width) {
  std::string whole = looks.substr(0, static_cast<std::size_t>(width));
  if (!whole.empty()) whole.resize(static_cast<std::size_t>(width), whole.back());
  return whole;
}

}  // namespace

std::string screenText(const ScreenGrid& screen) {
  std::string text;
  for (int row = 1; row <= screen.rows(); ++row) {
    text += cp437ToUtf8(screen.rowBytes(row));
    text += '\n';
  }
  return text;
}

std::string screenDifferences(const ScreenGrid& screen, const Legend& legend,
                              const std::vector<RowShown>& rows) {
  const auto width = static_cast<std::size_t>(screen.cols());
  std::string differences;
  for (const RowShown& expected : rows) {
    std::string text = expected.text.substr(0, width);
    text.resize(width, ' ');
    const std::string looks = heldToTheEnd(expected.looks, screen.cols());
    const std::string shownText = screen.rowBytes(expected.row);
    const std::string shownLooks = looksOf(screen, expected.row, legend);
    if (text == shownText && looks == shownLooks) continue;
    differences += "row " + std::to_string(expected.row);
    differences += "\n  should be \"" + cp437ToUtf8(text);
    differences += "\"\n            \"" + looks;
    differences += "\"\n  but is    \"" + cp437ToUtf8(shownText);
    differences += "\"\n            \"" + shownLooks + "\"\n";
  }
  return differences;
}

}  // namespace lm::test
