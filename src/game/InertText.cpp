#include "game/InertText.h"

namespace lm {
namespace {

constexpr bool consoleActsOn(unsigned char c) {
  return c == 7 || (c >= 9 && c <= 13) || (c >= 28 && c <= 31);
}

}  // namespace

std::string inertText(std::string_view text) {
  std::string inert(text);
  for (char& c : inert) {
    if (consoleActsOn(static_cast<unsigned char>(c))) c = ' ';
  }
  return inert;
}

}  // namespace lm
