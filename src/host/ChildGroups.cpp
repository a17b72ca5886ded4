#include "host/ChildGroups.h"

#include <array>
#include <atomic>
#include <csignal>

namespace lm::childGroups {
namespace {

// Lock-free slots, 0 when free: a signal handler may read them at any moment.
std::array<std::atomic<pid_t>, 4> groups_{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

}  // namespace

void remember(pid_t pgid) noexcept {
  for (auto& slot : groups_) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, pgid)) return;
  }
}

void forget(pid_t pgid) noexcept {
  for (auto& slot : groups_) {
    pid_t held = pgid;
    slot.compare_exchange_strong(held, 0);
  }
}

void endAll() noexcept {
  for (auto& slot : groups_) {
    if (const pid_t pgid = slot.load(); pgid > 0) ::kill(-pgid, SIGKILL);
  }
}

}  // namespace lm::childGroups
