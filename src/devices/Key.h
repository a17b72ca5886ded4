#pragma once

// A key as the keyboard poll delivers it: no key, an ordinary key (one byte:
// its character as typed, ESC 27, Enter 13, Ctrl+letter 1-26) or an extended
// key (a scan code, as the PC reports cursor and function keys). The value
// answers its own questions; nothing outside this header knows its encoding.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class Key {
 public:
  // No key: what a poll returns when none is waiting.
  constexpr Key() = default;
  // The ordinary key of one character.
  explicit constexpr Key(char ch) : kind_(Kind::Ordinary), code_(static_cast<std::uint8_t>(ch)) {}

  static constexpr Key ordinary(std::uint8_t byte) { return Key(Kind::Ordinary, byte); }
  static constexpr Key extended(std::uint8_t scanCode) { return Key(Kind::Extended, scanCode); }

  constexpr bool empty() const { return kind_ == Kind::None; }
  constexpr bool isExtended() const { return kind_ == Kind::Extended; }
  constexpr bool isOrdinary() const { return kind_ == Kind::Ordinary; }
  // The scan code of an extended key; 0 for any other key.
  constexpr std::uint8_t scanCode() const { return isExtended() ? code_ : 0; }
  // The byte of an ordinary key; 0 for any other key.
  constexpr std::uint8_t character() const { return isOrdinary() ? code_ : 0; }
  // An ordinary key from A to Z or a to z.
  constexpr bool isLetter() const {
    return isOrdinary() && ((code_ >= 'A' && code_ <= 'Z') || (code_ >= 'a' && code_ <= 'z'));
  }

  friend constexpr bool operator==(Key, Key) = default;

 private:
  enum class Kind : std::uint8_t { None, Ordinary, Extended };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

  Kind kind_ = Kind::None;
  std::uint8_t code_ = 0;
};

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t ctrlLeft = 115;
inline constexpr std::uint8_t ctrlRight = 116;
inline constexpr std::uint8_t ctrlEnd = 117;
// Keys the game does not act on but a PC keyboard gives.
inline constexpr std::uint8_t ctrlAt = 3;
inline constexpr std::uint8_t shiftTab = 15;
inline constexpr std::uint8_t keypadCentre = 76;
inline constexpr std::uint8_t ctrlHome = 119;

// The scan code of function key F1 to F12.
constexpr std::uint8_t function(int number) {
  if (number == 11) return f11;
  if (number == 12) return f12;
  return static_cast<std::uint8_t>(f1 + number - 1);
}
// The function key number 1-12 of a scan code, or 0.
constexpr int functionNumber(std::uint8_t scanCode) {
  if (scanCode >= f1 && scanCode <= f10) return scanCode - f1 + 1;
  if (scanCode == f11) return 11;
  if (scanCode == f12) return 12;
  return 0;
}
}  // namespace scan

// The keys the game and the line input name.
namespace keys {
constexpr Key ctrl(char letter) { return Key::ordinary(static_cast<std::uint8_t>(letter - 'A' + 1)); }

inline constexpr Key ctrlB = ctrl('B');
inline constexpr Key ctrlC = ctrl('C');
inline constexpr Key ctrlE = ctrl('E');
inline constexpr Key ctrlF = ctrl('F');
inline constexpr Key backspace = ctrl('H');
inline constexpr Key tab = ctrl('I');
inline constexpr Key ctrlK = ctrl('K');
inline constexpr Key enter = ctrl('M');
inline constexpr Key ctrlN = ctrl('N');
inline constexpr Key ctrlR = ctrl('R');
inline constexpr Key ctrlU = ctrl('U');
inline constexpr Key escape = Key::ordinary(27);

inline constexpr Key home = Key::extended(scan::home);
inline constexpr Key up = Key::extended(scan::up);
inline constexpr Key pageUp = Key::extended(scan::pageUp);
inline constexpr Key left = Key::extended(scan::left);
inline constexpr Key right = Key::extended(scan::right);
inline constexpr Key end = Key::extended(scan::end);
inline constexpr Key down = Key::extended(scan::down);
inline constexpr Key pageDown = Key::extended(scan::pageDown);
inline constexpr Key insert = Key::extended(scan::insert);
inline constexpr Key del = Key::extended(scan::del);
inline constexpr Key ctrlLeft = Key::extended(scan::ctrlLeft);
inline constexpr Key ctrlRight = Key::extended(scan::ctrlRight);
inline constexpr Key ctrlEnd = Key::extended(scan::ctrlEnd);

// Function key F1 to F12.
constexpr Key function(int number) { return Key::extended(scan::function(number)); }
inline constexpr Key f1 = function(1);
inline constexpr Key f2 = function(2);
inline constexpr Key f3 = function(3);
inline constexpr Key f4 = function(4);
inline constexpr Key f5 = function(5);
inline constexpr Key f6 = function(6);
inline constexpr Key f7 = function(7);
inline constexpr Key f8 = function(8);
inline constexpr Key f9 = function(9);
inline constexpr Key f10 = function(10);
inline constexpr Key f11 = function(11);
inline constexpr Key f12 = function(12);
}  // namespace keys

// The key as the PC's keyboard poll spells it: "" for no key, one character
// for an ordinary key, character 0 and the scan code for an extended key.
std::string keyValueText(Key key);

// Readable name of a key for test failures and logs: "a", "<Esc>", "<Left>",
// "<F1>", "<^C>", "<scan 200>".
std::string keyName(Key key);

// Streams keyName, so that test failures show key names, not bytes.
std::ostream& operator<<(std::ostream& out, Key key);

// Keys from a readable script such as "<F1>hello<Enter><Esc>"; the names are
// those of keyName. "<<" stands for a plain "<".
std::vector<Key> parseKeys(std::string_view script);

}  // namespace lm
