#pragma once

namespace lm {

// The score of a solved game: numerator / keyCount in binary floating point
// with a 64-bit significand, rounded to nearest (ties to even); that quotient
// times 1000, rounded the same way; then the largest whole number not above
// it. The rounding of the quotient can take a whole product just below itself:
// 16 letters in 125 keys give 127, not 128. Integer arithmetic only, so the
// figures are the same on every machine, with or without an 80-bit format.
// Needs numerator >= 0 and keyCount >= 1.
float computeScore(int numerator, int keyCount);

}  // namespace lm
