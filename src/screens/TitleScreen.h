#pragma once

#include "devices/Console.h"

namespace lm {

// The opening screen: the framed title, one key, then a cleared screen with
// black on black in force.
void showTitleScreen(Console& console);

}  // namespace lm
