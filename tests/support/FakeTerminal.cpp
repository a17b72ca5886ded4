#include "support/FakeTerminal.h"

namespace lm::test {

void FakeTerminal::type(std::string_view script) {
  for (auto& key : parseKeys(script)) keys_.push_back(std::move(key));
}

void FakeTerminal::typeAfterDiscard(std::string_view script) {
  for (auto& key : parseKeys(script)) keysAfterDiscard_.push_back(std::move(key));
}

void FakeTerminal::present(const ScreenGrid& screen, const CursorView& cursor) {
  shown_ = screen;
  cursor_ = cursor;
  ++frames_;
}

KeyValue FakeTerminal::readKey() {
  if (keys_.empty()) return {};
  KeyValue key = std::move(keys_.front());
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
