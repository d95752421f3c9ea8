// The fixed-point notation of every number on the screens and in the reports: right-aligned
// in a field of at least `width` characters, `decimals` digits after the point (no point for
// 0 decimals), rounded to those decimals with halves away from zero; a wider value takes more
// characters.
#pragma once

#include <string>

namespace dietix {

std::string FormatFixed(long double value, int width, int decimals);

// A whole number written without a width: no leading blanks.
std::string FormatWhole(long long value);

// A nutrient amount: field width 4 with the nutrient's decimals.
inline std::string FormatAmount(long double value, int decimals) {
  return FormatFixed(value, 4, decimals);
}

}  // namespace dietix
