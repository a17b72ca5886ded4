#include "devices/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace lm {
namespace {

std::size_t fieldWidth(NumberFormat format) {
  switch (format) {
    case NumberFormat::TwoDigits: return 2;
    case NumberFormat::ThreeDigits: return 3;
    case NumberFormat::Thousands: return 5;
  }
  return 0;
}

std::string groupThousands(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string formatNumber(double value, NumberFormat format) {
  const double rounded = std::round(value);
  const bool negative = rounded < 0;
  std::string digits = negative ? "-" : "";
  // Printed from the double itself: a score read from a file may be any single,
  // beyond every integer type, infinite or not a number.
  char magnitude[400];
  std::snprintf(magnitude, sizeof magnitude, "%.0f", std::fabs(rounded));
  digits += format == NumberFormat::Thousands ? groupThousands(magnitude) : magnitude;

  const std::size_t width = fieldWidth(format);
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace lm
