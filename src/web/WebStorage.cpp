#include "web/WebStorage.h"

#include <emscripten.h>

// clang-format off
// 0: held, 1: timed out, 2: no locks.
EM_ASYNC_JS(int, lm_storage_begin_update, (const char* name, int limitMs), {
  return await LMPage.storage.beginUpdate(UTF8ToString(name), limitMs);
});
EM_ASYNC_JS(int, lm_storage_store, (const char* name), {
  return (await LMPage.storage.store(UTF8ToString(name))) ? 1 : 0;
});
EM_ASYNC_JS(void, lm_storage_end_update, (const char* name, int stored), {
  await LMPage.storage.endUpdate(UTF8ToString(name), stored !== 0);
});
// clang-format on

namespace lm::webStorage {

LockOutcome beginUpdate(const std::string& name, std::chrono::milliseconds limit) {
  switch (lm_storage_begin_update(name.c_str(), static_cast<int>(limit.count()))) {
    case 0: return LockOutcome::held;
    case 1: return LockOutcome::timedOut;
    default: return LockOutcome::unavailable;
  }
}
bool store(const std::string& name) { return lm_storage_store(name.c_str()) != 0; }
void endUpdate(const std::string& name, bool stored) { lm_storage_end_update(name.c_str(), stored ? 1 : 0); }

}  // namespace lm::webStorage
