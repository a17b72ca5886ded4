#pragma once

#include <string>
#include <string_view>

namespace lm {

// `text` with the control codes that the console acts on instead of showing
// (bell, tab, line ends, home, clear, cursor moves: 7, 9-13, 28-31) turned into
// blanks. Texts from files go through it, so that an author read from the quote
// library can only ever show, never clear or scroll the board.
std::string inertText(std::string_view text);

}  // namespace lm
