#include "devices/Key.h"

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

namespace lm {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedKey, 30> kNamedKeys{{
    {"Esc", keys::escape},      {"Enter", keys::enter},
    {"Tab", keys::tab},         {"BS", keys::backspace},
    {"Up", keys::up},           {"Down", keys::down},
    {"Left", keys::left},       {"Right", keys::right},
    {"Home", keys::home},       {"End", keys::end},
    {"PgUp", keys::pageUp},     {"PgDn", keys::pageDown},
    {"Ins", keys::insert},      {"Del", keys::del},
    {"C-Left", keys::ctrlLeft}, {"C-Right", keys::ctrlRight},
    {"C-End", keys::ctrlEnd},   {"F1", keys::f1},
    {"F2", keys::f2},           {"F3", keys::f3},
    {"F4", keys::f4},           {"F5", keys::f5},
    {"F6", keys::f6},           {"F7", keys::f7},
    {"F8", keys::f8},           {"F9", keys::f9},
    {"F10", keys::f10},         {"F11", keys::f11},
    {"F12", keys::f12},         {"Nul", Key::ordinary(0)},
}};

}  // namespace

std::string keyValueText(Key key) {
  if (key.empty()) return {};
  if (key.isExtended()) return std::string{'\0', static_cast<char>(key.scanCode())};
  return std::string(1, static_cast<char>(key.character()));
}

std::string keyName(Key key) {
  if (key.empty()) return "<none>";
  for (const auto& named : kNamedKeys) {
    if (named.key == key) return "<" + std::string(named.name) + ">";
  }
  if (key.isExtended()) return "<scan " + std::to_string(key.scanCode()) + ">";
  const std::uint8_t c = key.character();
  if (c >= 1 && c <= 26) return std::string("<^") + static_cast<char>('A' + c - 1) + ">";
  if (c < 32 || c >= 127) return "<" + std::to_string(c) + ">";
  return std::string(1, static_cast<char>(c));
}

std::ostream& operator<<(std::ostream& out, Key key) { return out << keyName(key); }

std::vector<Key> parseKeys(std::string_view script) {
  std::vector<Key> parsed;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '<') {
      parsed.emplace_back(script[i]);
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '<') {
      parsed.emplace_back('<');
      ++i;
      continue;
    }
    const std::size_t close = script.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z') {
      parsed.push_back(keys::ctrl(name[1]));
      continue;
    }
    constexpr std::string_view scanPrefix = "scan ";
    if (name.starts_with(scanPrefix)) {
      parsed.push_back(
          Key::extended(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(scanPrefix.size()))))));
      continue;
    }
    bool found = false;
    for (const auto& named : kNamedKeys) {
      if (named.name == name) {
        parsed.push_back(named.key);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
  }
  return parsed;
}

}  // namespace lm
