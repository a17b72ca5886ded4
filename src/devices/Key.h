#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lm {

// A key value as the keyboard poll returns it: empty when no key is waiting,
// one character for an ordinary key, or character 0 and a scan code for an
// extended key.
using KeyValue = std::string;

// Scan codes of the extended keys.
namespace scan {
inline constexpr unsigned char up = 72;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char pageUp = 73;
inline constexpr unsigned char pageDown = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char f10 = 68;
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;
inline constexpr unsigned char ctrlLeft = 115;
inline constexpr unsigned char ctrlRight = 116;
inline constexpr unsigned char ctrlEnd = 117;
}  // namespace scan

// Ordinary key codes used by the game and the line input.
namespace code {
inline constexpr char ctrlB = 2;
inline constexpr char ctrlC = 3;
inline constexpr char ctrlE = 5;
inline constexpr char ctrlF = 6;
inline constexpr char backspace = 8;
inline constexpr char tab = 9;
inline constexpr char ctrlK = 11;
inline constexpr char enter = 13;
inline constexpr char ctrlN = 14;
inline constexpr char ctrlR = 18;
inline constexpr char ctrlU = 21;
inline constexpr char escape = 27;
}  // namespace code

inline KeyValue extendedKey(unsigned char scanCode) {
  return KeyValue{'\0', static_cast<char>(scanCode)};
}

inline bool isExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}

// The scan code of an extended key; 0 for any other key value.
inline unsigned char scanCodeOf(std::string_view key) {
  return isExtended(key) ? static_cast<unsigned char>(key[1]) : 0;
}

// Readable name of a key value for test failures and logs: "a", "<Esc>",
// "<Left>", "<F1>", "<^C>".
std::string keyName(std::string_view key);

// Key values from a readable script such as "<F1>hello<Enter><Esc>"; the names
// are those of keyName. "<<" stands for a plain "<".
std::vector<KeyValue> parseKeys(std::string_view script);

}  // namespace lm
