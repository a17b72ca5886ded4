#include "scores/Score.h"

#include <bit>
#include <cassert>
#include <cstdint>

namespace lm {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kSignificandBits = 64;

int bitLength(std::uint64_t value) { return static_cast<int>(std::bit_width(value)); }

int bitLength(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 64 + bitLength(high);
  return bitLength(static_cast<std::uint64_t>(value));
}

// significand * 2^exponent, the significand of 64 bits at most.
struct Extended {
  Wide significand = 0;
  int exponent = 0;
};

// Rounds significand * 2^exponent to 64 significant bits, ties to even.
Extended roundToSignificand(Extended value) {
  const int drop = bitLength(value.significand) - kSignificandBits;
  if (drop <= 0) return value;
  const Wide kept = value.significand >> drop;
  const Wide rest = value.significand - (kept << drop);
  const Wide half = Wide{1} << (drop - 1);
  Extended rounded{kept, value.exponent + drop};
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    ++rounded.significand;
    // A carry out of the top bit leaves 1000...0: one bit fewer, same value.
    if (bitLength(rounded.significand) > kSignificandBits) {
      rounded.significand >>= 1;
      ++rounded.exponent;
    }
  }
  return rounded;
}

// numerator / denominator rounded to 64 significant bits, ties to even. The
// quotient is taken with two guard bits and a sticky bit for the remainder,
// which is all the rounding needs.
Extended roundedQuotient(std::uint64_t numerator, std::uint64_t denominator) {
  // Scale so that the integer quotient has 66 or 67 bits: at least two below
  // the 64 kept.
  const int shift = kSignificandBits + 2 + bitLength(denominator) - bitLength(numerator);
  const Wide scaled = Wide{numerator} << shift;
  Wide quotient = scaled / denominator;
  const bool inexact = scaled % denominator != 0;
  // The sticky bit: a remainder makes a quotient that looked like a tie lie
  // above it. The quotient has two bits below the kept ones at least, so a
  // sticky bit never touches a kept bit.
  quotient = (quotient << 1) | (inexact ? 1 : 0);
  return roundToSignificand(Extended{quotient, -shift - 1});
}

// The largest whole number not above a non-negative value.
std::int64_t wholePart(Extended value) {
  if (value.exponent >= 0) return static_cast<std::int64_t>(value.significand << value.exponent);
  if (value.exponent <= -128) return 0;
  return static_cast<std::int64_t>(value.significand >> -value.exponent);
}

}  // namespace

float computeScore(int numerator, int keyCount) {
  assert(numerator >= 0 && keyCount >= 1);
  if (numerator == 0) return 0.0F;
  const Extended quotient =
      roundedQuotient(static_cast<std::uint64_t>(numerator), static_cast<std::uint64_t>(keyCount));
  const Extended product = roundToSignificand(Extended{quotient.significand * 1000, quotient.exponent});
  return static_cast<float>(wholePart(product));
}

}  // namespace lm
