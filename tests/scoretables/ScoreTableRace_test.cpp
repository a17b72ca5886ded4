// Two games placing scores into one table at the same time: every score that
// belongs in the top ten is there, whichever finished first.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include "DriverRun.h"
#include "support/ScoreRecords.h"
#include "support/ScratchDirectory.h"

namespace lm {
namespace {

TEST(ScoreTableRace, TwoProcessesPlacingAtOnceKeepEveryScoreThatBelongs) {
  test::ScratchDirectory dir;
  const std::string table = (dir / "mosai.hsc").string();
  constexpr int kRounds = 300;
  // Odd scores from one, even ones from the other, rising, so that every
  // placement pushes one of the other's off the end.
  const std::string odd = test::driver() + " race " + table + " Odd 1 2 " + std::to_string(kRounds);
  const std::string even = test::driver() + " race " + table + " Even 2 2 " + std::to_string(kRounds);
  const test::Outcome both = test::runCommand("sh -c '" + odd + " & " + even + " & wait'");
  EXPECT_EQ(both.status, 0) << both.output;
  EXPECT_EQ(both.output, "raced 300\nraced 300\n");

  std::string expected;
  for (int score = 2 * kRounds; score > 2 * kRounds - 10; --score) {
    expected += test::scoreRecord(score % 2 == 0 ? "Even" : "Odd", static_cast<float>(score), "12-22-2026");
  }
  EXPECT_EQ(dir.read("mosai.hsc"), expected);
}

}  // namespace
}  // namespace lm
