#pragma once

#include <string>

namespace lm {

// The three numeric layouts of the screen and the printer. A number is
// right-aligned in a field as wide as the format; one that needs more columns
// is written in full with a "%" in front.
enum class NumberFormat {
  TwoDigits,    // "##"
  ThreeDigits,  // "###"
  Thousands,    // "#,###": a comma before every group of three digits
};

// The laid-out text of `value`. The game passes whole numbers from 0 up; a
// fraction is rounded to the nearest whole number (halves away from zero) and
// a negative number carries its "-" inside the field.
std::string formatNumber(double value, NumberFormat format);

}  // namespace lm
