#pragma once

#include <string>
#include <string_view>

#include "devices/ScreenGrid.h"

namespace lm::pictures {

// The screen as an SVG picture, cell by cell in the VGA palette: one cell is
// 9 by 18 pixels, glyphs in a monospace font, blinking cells blink.
std::string screenToSvg(const ScreenGrid& screen, std::string_view title);

}  // namespace lm::pictures
