#pragma once

#include <cstdlib>
#include <string>

namespace lm::e2e {

// The game the end-to-end tests run: this build tree's, or the one named by
// LETTERMOSAIC_GAME (the install test runs the installed copy).
inline std::string gameBinary() {
  if (const char* installed = std::getenv("LETTERMOSAIC_GAME"); installed != nullptr && *installed != '\0') {
    return installed;
  }
  return LM_GAME_BINARY;
}

}  // namespace lm::e2e
