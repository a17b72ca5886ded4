#pragma once

// How the keys that curses reads become the game's key values. Pure: no
// curses state, so the whole mapping is table-tested.
//
// curses delivers either a typed character or a function key code; a code is
// known here by its terminfo name as keyname() gives it ("KEY_LEFT",
// "KEY_F(1)", "kLFT5"), because the codes of the extended names (Ctrl+arrows)
// are assigned only at run time.

#include <span>
#include <string_view>

#include "devices/Key.h"

namespace lm {

enum class KeyAction {
  Deliver,  // hand `value` to the game
  Suspend,  // Ctrl+Z: stop the program for the shell, redraw on return
  Ignore,   // nothing the game knows (a resize code, a glyph CP437 lacks)
};

struct TranslatedKey {
  KeyAction action = KeyAction::Ignore;
  Key value;
  bool operator==(const TranslatedKey&) const = default;
};

// A typed character (already decoded from UTF-8 by curses). Backspace is 8
// whether the terminal sends 8 or 127; Ctrl+@ (0) reads as the extended key
// 0,3 as on the PC, so that no one-character value is ever a zero byte.
TranslatedKey keyFromCharacter(char32_t c);

// A function key known by its terminfo name.
TranslatedKey keyFromName(std::string_view name);

// What follows an ESC that came with more input at once: Alt+letter, or an
// escape sequence curses does not know (CSI, SS3, an OSC string, a mouse
// report, the markers of a bracketed paste). Fed one character at a time; the
// sequence is consumed whole, so that no part of it reads as ESC or is typed.
// (An ESC right after the ESC is no part of it: the first was a key itself.)
class EscapeFollower {
 public:
  // Takes the next character; false once the sequence is complete.
  bool take(char32_t c);
  // What the characters taken amount to, complete or cut off: Alt+letter is
  // the PC's extended key with that letter's Alt scan code; anything else is
  // ignored.
  TranslatedKey key() const;

 private:
  enum class State { Start, Csi, OneMore, String, StringEscape, MouseBytes, Done };
  State state_ = State::Start;
  char32_t first_ = 0;
  int taken_ = 0;
  int mouseBytes_ = 0;
};

// Sequences that terminals commonly send but that a terminfo entry may not
// list (the other cursor-key mode, the other Home/End forms, the VT100 and
// Linux console function keys, xterm's Ctrl+arrows). The backend defines each
// one that the terminal's own entry leaves undefined, under `name`.
struct AlternateSequence {
  std::string_view bytes;
  std::string_view name;
};
std::span<const AlternateSequence> alternateSequences();

}  // namespace lm
