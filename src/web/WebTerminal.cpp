#include "web/WebTerminal.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "devices/Cp437.h"
#include "web/PageBridge.h"

namespace lm {
namespace {

std::uint8_t attributeOf(const Cell& cell) {
  return static_cast<std::uint8_t>((cell.fg & 0x0F) | ((cell.bg & 0x07) << 4) | (cell.blink ? 0x80 : 0));
}

bool sameCursor(const CursorView& a, const CursorView& b) {
  return a.pos == b.pos && a.visible == b.visible && a.insertShape == b.insertShape;
}

}  // namespace

void WebTerminal::show(const ScreenGrid& screen, const RowMarks& changed, const CursorView& cursor) {
  model_ = &screen;
  const auto cols = static_cast<std::size_t>(screen.cols());
  const std::size_t cells = static_cast<std::size_t>(screen.rows()) * cols;
  const bool first = shown_.size() != cells;
  if (first) shown_.assign(cells, Cell{});
  std::vector<std::uint8_t> attributes(cols);
  for (int row = 1; row <= screen.rows(); ++row) {
    if (!first && !changed.marked(row)) continue;
    const auto begin = shown_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row - 1) * cols);
    bool differs = first;
    for (int col = 1; col <= screen.cols() && !differs; ++col) {
      differs = screen.at(row, col) != begin[col - 1];
    }
    if (!differs) continue;
    std::string text;
    for (int col = 1; col <= screen.cols(); ++col) {
      const Cell& cell = screen.at(row, col);
      begin[col - 1] = cell;
      appendUtf8(text, cp437Glyph(cell.ch));
      attributes[static_cast<std::size_t>(col - 1)] = attributeOf(cell);
    }
    page::showRow(row, text, attributes.data());
  }
  if (!cursorShown_ || !sameCursor(cursor, shownCursor_)) {
    page::showCursor(cursor.pos.row, cursor.pos.col, cursor.visible, cursor.insertShape);
    shownCursor_ = cursor;
    cursorShown_ = true;
  }
}

Key WebTerminal::readKey() {
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void WebTerminal::waitForInput() {
  if (keys_.empty()) page::waitForKeyEvent();
}

void WebTerminal::beep() { page::bell(); }

void WebTerminal::pause(int milliseconds) { page::sleep(milliseconds); }

void WebTerminal::discardTypeAhead() { keys_.clear(); }

bool WebTerminal::keyEvent(std::string_view key, KeyModifiers held) {
  const Key value = keyFromBrowser(key, held);
  if (value.empty()) return false;
  keys_.push_back(value);
  return true;
}

WebTerminal& pageTerminal() {
  static WebTerminal terminal;
  return terminal;
}

}  // namespace lm
