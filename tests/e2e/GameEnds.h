#pragma once

// How the game in a pseudo-terminal ends, checked alike by every end-to-end
// test that ends it.

#include <gtest/gtest.h>

#include "support/PtySession.h"

namespace lm::e2e {

// Every mode the program set is undone: the normal screen is back and the
// cursor shows.
inline void expectTerminalRestored(const VtScreen& screen) {
  EXPECT_FALSE(screen.altScreen()) << screen.dump();
  EXPECT_TRUE(screen.cursorVisible());
}

// ESC on the instructions screen: the program ends with status 0 and hands
// the terminal back.
inline void expectEndByEscape(PtySession& game) {
  game.send("\033");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status) << "still running\n" << game.screen().dump();
  EXPECT_TRUE(status->exited() && status->code() == 0) << status->describe() << "\n" << game.screen().dump();
  expectTerminalRestored(game.screen());
}

}  // namespace lm::e2e
