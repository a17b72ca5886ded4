#pragma once

#include <string>
#include <string_view>

namespace lm {

// The printout's bytes as the page lays them out: code page 437 glyphs in
// UTF-8, lines ended by "\n", pages ended by a form feed. A carriage return
// goes back to the line's start (what follows is printed over it), a
// backspace back one column; tabs stay tabs.
std::string printoutText(std::string_view bytes);

}  // namespace lm
