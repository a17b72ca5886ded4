#include "host/LpStatus.h"

#include <gtest/gtest.h>
#include <linux/lp.h>

#include <optional>
#include <string>

namespace lm {
namespace {

// A ready printer: selected, no error (the error line is active low), paper.
constexpr int kReady = LP_PSELECD | LP_PERRORP;

TEST(LpStatus, TheFirstStateThatAppliesGivesTheMessage) {
  struct Case {
    const char* name;
    std::optional<int> status;
    bool noAnswer;
    std::string message;
  };
  const Case cases[] = {
      {"paper out", kReady | LP_POUTPA, false, "Out of paper"},
      {"paper out wins over off line and error", LP_POUTPA, false, "Out of paper"},
      {"paper out wins over no answer", kReady | LP_POUTPA, true, "Out of paper"},
      {"not selected (off line)", LP_PERRORP, false, "Device timeout"},
      {"off line wins over the error line", 0, false, "Device timeout"},
      {"no answer by the deadline", kReady, true, "Device timeout"},
      {"no answer, state unknown", std::nullopt, true, "Device timeout"},
      {"the error line", LP_PSELECD, false, "Device fault"},
      {"busy alone is no reason", kReady | LP_PBUSY | LP_PACK, false, "Device I/O error"},
      {"a ready printer that refused a write", kReady, false, "Device I/O error"},
      {"state unknown", std::nullopt, false, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lpStatusMessage(c.status, c.noAnswer), c.message);
  }
}

}  // namespace
}  // namespace lm
