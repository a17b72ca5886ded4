#pragma once

#include <string_view>

#include "devices/Key.h"

namespace lm {

// The modifier keys held with a browser key event.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The game's key value for a browser key event, given as the event's `key`
// text (a character in UTF-8, or a name such as "ArrowLeft"); empty for a key
// the game does not take. Only Escape reads as ESC; Alt and Meta keys are the
// browser's. Ctrl+Alt is AltGr on some keyboards and types its character.
Key keyFromBrowser(std::string_view key, KeyModifiers held);

}  // namespace lm
