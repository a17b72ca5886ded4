#pragma once

#include <string>
#include <string_view>

namespace lm::test {

// `text` cut or filled with blanks to `width` characters, as the game fills
// its fields and screen rows.
inline std::string blankFilled(std::string_view text, std::size_t width) {
  std::string filled(text.substr(0, width));
  filled.resize(width, ' ');
  return filled;
}

}  // namespace lm::test
