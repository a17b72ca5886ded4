#pragma once

#include "devices/Console.h"

namespace lm {

// The opening screen: a double-line frame on black with the name, the version
// and the credits. Any key, whatever it is, ends it; the key is dropped and the
// screen is cleared with black on black in force.
void showTitleScreen(Console& console);

}  // namespace lm
