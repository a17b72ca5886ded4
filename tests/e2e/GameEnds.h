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

// The same, and the line discipline echoes and edits lines again.
inline void expectTerminalRestored(const PtySession& game) {
  expectTerminalRestored(game.screen());
  const auto modes = game.modes();
  ASSERT_TRUE(modes);
  constexpr tcflag_t kShellModes = ECHO | ICANON | ISIG;
  EXPECT_EQ(modes->c_lflag & kShellModes, kShellModes);
}

// ESC on the instructions screen: the program ends with status 0 and hands
// the terminal back.
inline void expectEndByEscape(PtySession& game) {
  game.send("\033");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status) << "still running\n" << game.screen().dump();
  EXPECT_TRUE(status->exited() && status->code() == 0) << status->describe() << "\n" << game.screen().dump();
  expectTerminalRestored(game);
}

}  // namespace lm::e2e
