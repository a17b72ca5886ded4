#include "host/KeyTranslation.h"

#include <array>
#include <charconv>

#include "devices/Cp437.h"

namespace lm {
namespace {

constexpr char32_t kCtrlZ = 26;
constexpr char32_t kEscape = 27;
constexpr char32_t kBell = 7;
constexpr char32_t kDelete = 127;

// Longer than any sequence a terminal sends unasked; a longer one is cut off
// there and the rest typed.
constexpr int kLongestSequence = 256;
// An X10 mouse report: CSI M and three bytes of button, column and row.
constexpr int kMouseReportBytes = 3;

TranslatedKey deliver(Key key) { return {KeyAction::Deliver, key}; }
TranslatedKey extended(std::uint8_t scanCode) { return deliver(Key::extended(scanCode)); }
TranslatedKey ordinary(std::uint8_t byte) { return deliver(Key::ordinary(byte)); }

struct NamedScan {
  std::string_view name;
  unsigned char scanCode;
};

// The keypad's own codes (A1 ... C3) read like the grey keys, as on the PC.
constexpr std::array<NamedScan, 20> kNamedScans{{
    {"KEY_UP", scan::up},           {"KEY_DOWN", scan::down},      {"KEY_LEFT", scan::left},
    {"KEY_RIGHT", scan::right},     {"KEY_HOME", scan::home},      {"KEY_END", scan::end},
    {"KEY_PPAGE", scan::pageUp},    {"KEY_NPAGE", scan::pageDown}, {"KEY_IC", scan::insert},
    {"KEY_DC", scan::del},          {"KEY_A1", scan::home},        {"KEY_A3", scan::pageUp},
    {"KEY_B2", scan::keypadCentre}, {"KEY_C1", scan::end},         {"KEY_C3", scan::pageDown},
    {"KEY_BTAB", scan::shiftTab},   {"kLFT5", scan::ctrlLeft},     {"kRIT5", scan::ctrlRight},
    {"kEND5", scan::ctrlEnd},       {"kHOM5", scan::ctrlHome},
}};

// "KEY_F(n)" gives n, 0 for anything else.
int functionKeyNumber(std::string_view name) {
  constexpr std::string_view prefix = "KEY_F(";
  if (!name.starts_with(prefix) || !name.ends_with(")")) return 0;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  return number;
}

constexpr std::array<AlternateSequence, 45> kAlternates{{
    // Cursor keys in both the normal (CSI) and the application (SS3) mode.
    {"\033[A", "KEY_UP"},
    {"\033[B", "KEY_DOWN"},
    {"\033[C", "KEY_RIGHT"},
    {"\033[D", "KEY_LEFT"},
    {"\033OA", "KEY_UP"},
    {"\033OB", "KEY_DOWN"},
    {"\033OC", "KEY_RIGHT"},
    {"\033OD", "KEY_LEFT"},
    // Home and End in their xterm, VT220 and rxvt forms.
    {"\033[H", "KEY_HOME"},
    {"\033OH", "KEY_HOME"},
    {"\033[1~", "KEY_HOME"},
    {"\033[7~", "KEY_HOME"},
    {"\033[F", "KEY_END"},
    {"\033OF", "KEY_END"},
    {"\033[4~", "KEY_END"},
    {"\033[8~", "KEY_END"},
    {"\033[2~", "KEY_IC"},
    {"\033[3~", "KEY_DC"},
    {"\033[5~", "KEY_PPAGE"},
    {"\033[6~", "KEY_NPAGE"},
    {"\033OM", "KEY_ENTER"},  // the keypad's Enter in application mode
    // F1-F4 as VT100 (SS3), old xterm (CSI 11~) and the Linux console (CSI [).
    {"\033OP", "KEY_F(1)"},
    {"\033OQ", "KEY_F(2)"},
    {"\033OR", "KEY_F(3)"},
    {"\033OS", "KEY_F(4)"},
    {"\033[11~", "KEY_F(1)"},
    {"\033[12~", "KEY_F(2)"},
    {"\033[13~", "KEY_F(3)"},
    {"\033[14~", "KEY_F(4)"},
    {"\033[[A", "KEY_F(1)"},
    {"\033[[B", "KEY_F(2)"},
    {"\033[[C", "KEY_F(3)"},
    {"\033[[D", "KEY_F(4)"},
    {"\033[[E", "KEY_F(5)"},
    {"\033[15~", "KEY_F(5)"},
    {"\033[17~", "KEY_F(6)"},
    {"\033[18~", "KEY_F(7)"},
    {"\033[19~", "KEY_F(8)"},
    {"\033[20~", "KEY_F(9)"},
    {"\033[21~", "KEY_F(10)"},
    {"\033[23~", "KEY_F(11)"},
    {"\033[24~", "KEY_F(12)"},
    // Ctrl+Left, Ctrl+Right and Ctrl+End as xterm and tmux send them.
    {"\033[1;5D", "kLFT5"},
    {"\033[1;5C", "kRIT5"},
    {"\033[1;5F", "kEND5"},
}};

// The PC keyboard's Alt scan codes run along its three rows of letters.
struct LetterRow {
  std::string_view letters;
  std::uint8_t firstScanCode;
};
constexpr std::array<LetterRow, 3> kLetterRows{{{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}}};

// The Alt scan code of a letter of either case, 0 for anything else.
std::uint8_t altScanCode(char32_t c) {
  if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  for (const auto& row : kLetterRows) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      if (static_cast<char32_t>(row.letters[i]) == c) return static_cast<std::uint8_t>(row.firstScanCode + i);
    }
  }
  return 0;
}

bool isSequenceParameter(char32_t c) { return c >= 0x20 && c <= 0x3F; }

}  // namespace

bool EscapeFollower::take(char32_t c) {
  if (++taken_ > kLongestSequence) state_ = State::Done;
  switch (state_) {
    case State::Start:
      first_ = c;
      if (c == U'[')
        state_ = State::Csi;
      else if (c == U'O')
        state_ = State::OneMore;
      else if (c == U']')
        state_ = State::String;
      else
        state_ = State::Done;
      break;
    case State::Csi:
      if (taken_ == 2 && c == U'M') {
        state_ = State::MouseBytes;
      } else if (taken_ == 2 && c == U'[') {
        state_ = State::OneMore;  // the Linux console's CSI [ and a letter
      } else if (!isSequenceParameter(c)) {
        state_ = State::Done;  // the final byte, or one that cannot be in a sequence
      }
      break;
    case State::MouseBytes:
      if (++mouseBytes_ == kMouseReportBytes) state_ = State::Done;
      break;
    case State::String:
      if (c == kBell) state_ = State::Done;
      if (c == kEscape) state_ = State::StringEscape;
      break;
    case State::OneMore:
    case State::StringEscape:  // the backslash of ESC \, or a string cut short
    case State::Done: state_ = State::Done; break;
  }
  return state_ != State::Done;
}

TranslatedKey EscapeFollower::key() const {
  // A lone letter after ESC; "ESC O" cut off there is Alt+O too.
  const std::uint8_t scanCode = taken_ == 1 ? altScanCode(first_) : 0;
  if (scanCode == 0) return {};
  return extended(scanCode);
}

TranslatedKey keyFromCharacter(char32_t c) {
  if (c == 0) return extended(scan::ctrlAt);
  if (c == kCtrlZ) return {KeyAction::Suspend, {}};
  if (c == kDelete) return deliver(keys::backspace);
  if (c < 0x80) return ordinary(static_cast<std::uint8_t>(c));
  // A glyph whose byte is a control code (← is ESC's 27) would act as that key.
  const auto byte = cp437FromUnicode(c);
  if (!byte || *byte < 32) return {};
  return ordinary(*byte);
}

TranslatedKey keyFromName(std::string_view name) {
  for (const auto& named : kNamedScans) {
    if (named.name == name) return extended(named.scanCode);
  }
  const int number = functionKeyNumber(name);
  if (number >= 1 && number <= 12) return deliver(keys::function(number));
  if (name == "KEY_BACKSPACE") return deliver(keys::backspace);
  if (name == "KEY_ENTER") return deliver(keys::enter);
  // The Linux console's terminfo names Ctrl+Z itself the suspend key.
  if (name == "KEY_SUSPEND") return {KeyAction::Suspend, {}};
  return {};
}

std::span<const AlternateSequence> alternateSequences() { return kAlternates; }

}  // namespace lm
