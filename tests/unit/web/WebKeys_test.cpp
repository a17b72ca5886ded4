#include "web/WebKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

struct BrowserKeyCase {
  const char* key;
  KeyModifiers held;
  Key expected;
};

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kAlt{false, true, false};
constexpr KeyModifiers kMeta{false, false, true};
constexpr KeyModifiers kAltGr{true, true, false};

TEST(WebKeys, EveryKeyOfTheGame) {
  const BrowserKeyCase cases[] = {
      {"a", kNone, Key('a')},
      {"Z", kNone, Key('Z')},
      {"'", kNone, Key('\'')},
      {" ", kNone, Key(' ')},
      {"~", kNone, Key('~')},
      {"\xC3\xA9", kNone, Key::ordinary(0x82)},      // é
      {"\xC3\x91", kNone, Key::ordinary(0xA5)},      // Ñ
      {"\xE2\x95\x94", kNone, Key::ordinary(0xC9)},  // ╔
      {"\xE2\x8C\x82", kNone, Key::ordinary(0x7F)},  // ⌂
      {"\xE2\x82\xAC", kAltGr, Key()},               // € is not in code page 437
      {"@", kAltGr, Key('@')},                       // AltGr on a German keyboard
      {"Enter", kNone, keys::enter},
      {"Escape", kNone, keys::escape},
      {"Backspace", kNone, keys::backspace},
      {"Tab", kNone, keys::tab},
      {"ArrowLeft", kNone, keys::left},
      {"ArrowRight", kNone, keys::right},
      {"ArrowUp", kNone, keys::up},
      {"ArrowDown", kNone, keys::down},
      {"Home", kNone, keys::home},
      {"End", kNone, keys::end},
      {"PageUp", kNone, keys::pageUp},
      {"PageDown", kNone, keys::pageDown},
      {"Insert", kNone, keys::insert},
      {"Delete", kNone, keys::del},
      {"F1", kNone, keys::f1},
      {"F10", kNone, keys::f10},
      {"F11", kNone, keys::f11},
      {"F12", kNone, keys::f12},
      {"ArrowLeft", kCtrl, keys::ctrlLeft},
      {"ArrowRight", kCtrl, keys::ctrlRight},
      {"End", kCtrl, keys::ctrlEnd},
      {"c", kCtrl, keys::ctrlC},
      {"K", kCtrl, keys::ctrlK},
      {"u", kCtrl, keys::ctrlU},
  };
  for (const BrowserKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(keyFromBrowser(c.key, c.held), c.expected);
  }
}

// Nothing but Escape reads as ESC, and the browser keeps its own keys.
TEST(WebKeys, KeysTheGameDoesNotTake) {
  const BrowserKeyCase cases[] = {
      {"Shift", kNone, {}},
      {"Control", kCtrl, {}},
      {"Alt", kAlt, {}},
      {"Meta", kMeta, {}},
      {"Dead", kNone, {}},
      {"Unidentified", kNone, {}},
      {"Process", kNone, {}},
      {"CapsLock", kNone, {}},
      {"ContextMenu", kNone, {}},
      {"F13", kNone, {}},
      {"AudioVolumeUp", kNone, {}},
      {"[", kCtrl, {}},  // the control code of ESC
      {"3", kCtrl, {}},
      {"w", kCtrl, {}},
      {"t", kCtrl, {}},
      {"l", kCtrl, {}},
      {"x", kAlt, {}},
      {"ArrowLeft", kAlt, {}},
      {"F4", kAlt, {}},
      {"Escape", kMeta, {}},
      {"c", kMeta, {}},
      {"\xE2\x86\x90", kNone, {}},  // ← is code 27's glyph: it would act as ESC
      {"\xE2\x99\xAA", kNone, {}},  // ♪ is code 13's
      {"ab", kNone, {}},
      {"\xC3", kNone, {}},
      {"\xFF", kNone, {}},
      {"", kNone, {}},
  };
  for (const BrowserKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(keyFromBrowser(c.key, c.held), Key());
  }
}

}  // namespace
}  // namespace lm
