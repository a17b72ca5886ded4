#pragma once

// An exact model of the score, for checking computeScore: it works from the
// definition (the two neighbours of a value among the numbers with a 64-bit
// significand, the nearer one, the even one on a tie) rather than by bit
// shifts and a sticky bit. Shared by the unit tests and the cross-built check
// that runs under qemu-user, so it needs nothing but the standard library.

#include <cstdint>
#include <optional>
#include <string>

namespace lm::test {

__extension__ typedef unsigned __int128 ModelWide;

// A score pair with its expected score.
struct ScoreCase {
  int numerator;
  int keys;
  int score;
};

// The worked figures: the game's own examples (16 in 125 keys is 127, 1 in
// 1000 is 0), the ones that lose a point to the rounding, and the edges.
inline constexpr ScoreCase kWorkedFigures[] = {
    {16, 125, 127}, {63, 125, 503}, {64, 125, 511},   {8, 250, 31}, {126, 250, 503}, {1, 1000, 0},
    {20, 37, 540},  {26, 26, 1000}, {130, 130, 1000}, {3, 10, 300}, {1, 1001, 0},    {20, 40, 500},
    {95, 100, 950}, {1, 1, 1000},   {1, 3, 333},      {2, 3, 666},  {130, 2000, 65}, {0, 7, 0},
};

namespace model {

// value = count * 2^exponent (count a whole number).
struct Dyadic {
  ModelWide count = 0;
  int exponent = 0;
};

inline ModelWide pow2(int n) { return ModelWide{1} << n; }

// The nearer of lo and lo + 1 to the true value, whose distance above lo is
// `above` and below lo + 1 is `below`, in the same units; the even one on a tie.
inline ModelWide nearer(ModelWide lo, ModelWide above, ModelWide below) {
  if (above < below) return lo;
  if (below < above) return lo + 1;
  return lo % 2 == 0 ? lo : lo + 1;
}

// n / k (both at least 1) rounded to a 64-bit significand.
inline Dyadic roundQuotient(std::uint64_t n, std::uint64_t k) {
  // The binade: 2^b <= n / k < 2^(b + 1).
  int b = 0;
  auto atLeast = [&](int e) {  // n / k >= 2^e
    return e >= 0 ? ModelWide{n} >= ModelWide{k} * pow2(e) : ModelWide{n} * pow2(-e) >= ModelWide{k};
  };
  while (atLeast(b + 1)) ++b;
  while (!atLeast(b)) --b;
  // The spacing in this binade is 2^(b - 63); t = n / k / spacing, as
  // scaled / k with scaled = n * 2^(63 - b).
  const ModelWide scaled = 63 - b >= 0 ? ModelWide{n} * pow2(63 - b) : ModelWide{n} / pow2(b - 63);
  const ModelWide lo = scaled / k;
  const ModelWide above = scaled - lo * k;
  const ModelWide below = (lo + 1) * k - scaled;
  return Dyadic{nearer(lo, above, below), b - 63};
}

// count * 2^exponent rounded to a 64-bit significand.
inline Dyadic roundDyadic(Dyadic value) {
  int b = 0;  // the highest bit of count
  while (pow2(b + 1) <= value.count) ++b;
  if (b <= 63) return value;
  const ModelWide spacing = pow2(b - 63);
  const ModelWide lo = value.count / spacing;
  const ModelWide above = value.count - lo * spacing;
  const ModelWide below = (lo + 1) * spacing - value.count;
  return Dyadic{nearer(lo, above, below) * spacing, value.exponent};
}

}  // namespace model

// The score by the model: the rounded quotient, times 1000 rounded, then cut.
inline int modelScore(int numerator, int keys) {
  if (numerator == 0) return 0;
  const model::Dyadic q =
      model::roundQuotient(static_cast<std::uint64_t>(numerator), static_cast<std::uint64_t>(keys));
  const model::Dyadic p = model::roundDyadic(model::Dyadic{q.count * 1000, q.exponent});
  if (p.exponent >= 0) return static_cast<int>(p.count * model::pow2(p.exponent));
  return static_cast<int>(p.count / model::pow2(-p.exponent));
}

// Every numerator 1-130 against every key count 1-2000 (the play loop's
// range and past it): the first pair where `score` and the model differ.
template <typename ScoreFunction>
std::optional<std::string> firstDifferenceFromModel(ScoreFunction score) {
  for (int numerator = 1; numerator <= 130; ++numerator) {
    for (int keys = 1; keys <= 2000; ++keys) {
      const int expected = modelScore(numerator, keys);
      const float got = score(numerator, keys);
      if (got != static_cast<float>(expected)) {
        return std::to_string(numerator) + " in " + std::to_string(keys) + " keys: " + std::to_string(got) +
               ", the model gives " + std::to_string(expected);
      }
    }
  }
  return std::nullopt;
}

}  // namespace lm::test
