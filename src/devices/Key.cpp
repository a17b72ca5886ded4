#include "devices/Key.h"

#include <array>
#include <stdexcept>

namespace lm {
namespace {

struct NamedKey {
  std::string_view name;
  KeyValue value;
};

const std::array<NamedKey, 27>& namedKeys() {
  static const std::array<NamedKey, 27> keys{{
      {"Esc", KeyValue(1, code::escape)},
      {"Enter", KeyValue(1, code::enter)},
      {"Tab", KeyValue(1, code::tab)},
      {"BS", KeyValue(1, code::backspace)},
      {"Up", extendedKey(scan::up)},
      {"Down", extendedKey(scan::down)},
      {"Left", extendedKey(scan::left)},
      {"Right", extendedKey(scan::right)},
      {"Home", extendedKey(scan::home)},
      {"End", extendedKey(scan::end)},
      {"PgUp", extendedKey(scan::pageUp)},
      {"PgDn", extendedKey(scan::pageDown)},
      {"Ins", extendedKey(scan::insert)},
      {"Del", extendedKey(scan::del)},
      {"C-Left", extendedKey(scan::ctrlLeft)},
      {"C-Right", extendedKey(scan::ctrlRight)},
      {"C-End", extendedKey(scan::ctrlEnd)},
      {"F1", extendedKey(scan::f1)},
      {"F2", extendedKey(scan::f1 + 1)},
      {"F3", extendedKey(scan::f1 + 2)},
      {"F4", extendedKey(scan::f1 + 3)},
      {"F5", extendedKey(scan::f1 + 4)},
      {"F9", extendedKey(scan::f1 + 8)},
      {"F10", extendedKey(scan::f10)},
      {"F11", extendedKey(scan::f11)},
      {"F12", extendedKey(scan::f12)},
      {"Nul", KeyValue(1, '\0')},
  }};
  return keys;
}

}  // namespace

std::string keyName(std::string_view key) {
  if (key.empty()) return "<none>";
  for (const auto& named : namedKeys()) {
    if (named.value == key) return "<" + std::string(named.name) + ">";
  }
  if (isExtended(key)) return "<scan " + std::to_string(scanCodeOf(key)) + ">";
  std::string text;
  for (unsigned char c : key) {
    if (c >= 1 && c <= 26) {
      text += "<^";
      text += static_cast<char>('A' + c - 1);
      text += ">";
    } else if (c < 32 || c >= 127) {
      text += "<" + std::to_string(c) + ">";
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

std::vector<KeyValue> parseKeys(std::string_view script) {
  std::vector<KeyValue> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '<') {
      keys.emplace_back(1, script[i]);
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '<') {
      keys.emplace_back(1, '<');
      ++i;
      continue;
    }
    const std::size_t close = script.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z') {
      keys.emplace_back(1, static_cast<char>(name[1] - 'A' + 1));
      continue;
    }
    bool found = false;
    for (const auto& named : namedKeys()) {
      if (named.name == name) {
        keys.push_back(named.value);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
  }
  return keys;
}

}  // namespace lm
