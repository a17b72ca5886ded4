#include "web/WebStorage.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, lm_storage_begin_update, (const char* name), {
  await LMPage.storage.beginUpdate(UTF8ToString(name));
});
EM_ASYNC_JS(int, lm_storage_store, (const char* name), {
  return (await LMPage.storage.store(UTF8ToString(name))) ? 1 : 0;
});
EM_ASYNC_JS(void, lm_storage_end_update, (const char* name, int stored), {
  await LMPage.storage.endUpdate(UTF8ToString(name), stored !== 0);
});
// clang-format on

namespace lm::webStorage {

void beginUpdate(const std::string& name) { lm_storage_begin_update(name.c_str()); }
bool store(const std::string& name) { return lm_storage_store(name.c_str()) != 0; }
void endUpdate(const std::string& name, bool stored) { lm_storage_end_update(name.c_str(), stored ? 1 : 0); }

}  // namespace lm::webStorage
