#pragma once

#include "devices/Clock.h"
#include "devices/Console.h"

namespace lm {

// The header of the blue screens: "Lettermosaic" in cyan at (1, 34) and the
// date in green at (2, 35), each line ended, and "ESC to exit" in red at
// (25, 1). Leaves red on blue in force.
void drawScreenHeader(Console& console, Clock& clock);

}  // namespace lm
