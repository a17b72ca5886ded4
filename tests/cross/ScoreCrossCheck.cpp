// computeScore against its table and the exact model, built for another
// processor (aarch64, whose long double is no 80-bit format) and run under
// qemu-user. Exit status 0 when every figure holds.

#include <cstdio>

#include "scores/Score.h"
#include "support/ScoreModel.h"

int main() {
  int failed = 0;
  for (const lm::test::ScoreCase& c : lm::test::kWorkedFigures) {
    const float got = lm::computeScore(c.numerator, c.keys);
    if (got != static_cast<float>(c.score)) {
      std::printf("%d in %d keys: %g, expected %d\n", c.numerator, c.keys, static_cast<double>(got), c.score);
      ++failed;
    }
  }
  if (const auto difference = lm::test::firstDifferenceFromModel(lm::computeScore)) {
    std::printf("%s\n", difference->c_str());
    ++failed;
  }
  if (failed == 0) std::printf("every score figure holds\n");
  return failed == 0 ? 0 : 1;
}
