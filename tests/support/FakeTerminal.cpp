#include "support/FakeTerminal.h"

namespace lm::test {

void FakeTerminal::type(std::string_view script) {
  for (const Key key : parseKeys(script)) keys_.push_back(key);
}

void FakeTerminal::typeAfterDiscard(std::string_view script) {
  for (const Key key : parseKeys(script)) keysAfterDiscard_.push_back(key);
}

void FakeTerminal::show(const ScreenGrid& screen, const RowMarks& changed, const CursorView& cursor) {
  for (int row = 1; row <= shown_.rows(); ++row) {
    if (changed.marked(row)) shown_.copyRow(screen, row);
  }
  lastChanged_ = changed;
  cursor_ = cursor;
  ++frames_;
}

Key FakeTerminal::readKey() {
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void FakeTerminal::waitForInput() {
  if (keys_.empty()) throw OutOfKeys{};
}

void FakeTerminal::discardTypeAhead() {
  keys_.clear();
  keys_.swap(keysAfterDiscard_);
}

}  // namespace lm::test
