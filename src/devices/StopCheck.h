#pragma once

// The game's long loops call checkForStop() at every turn, so that a signal
// that ends the program is acted on at once, not only at the next key wait.
// The host installs the check, which throws to unwind the game; without one
// (the tests' fake terminal) it does nothing.

#include <functional>

namespace lm {

// Replaces the check; an empty function removes it.
void setStopCheck(std::function<void()> check);

void checkForStop();

}  // namespace lm
