#pragma once

// The process groups of the programs the game runs beside itself (lp), so that
// a crash, which cannot unwind, still ends them whole. At most a few at once.

#include <sys/types.h>

namespace lm::childGroups {

// The group `pgid` is running; forget it once it has been ended and reaped.
void remember(pid_t pgid) noexcept;
void forget(pid_t pgid) noexcept;

// SIGKILL to every group remembered. Async-signal-safe, for the crash handler.
void endAll() noexcept;

}  // namespace lm::childGroups
