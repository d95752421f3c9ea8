#include "productdb/number_format.h"

#include <cmath>
#include <cstdint>

namespace dietix {

std::string FormatFixed(long double value, int width, int decimals) {
  if (decimals < 0)
    decimals = 0;
  std::string text;
  if (!std::isfinite(value)) {
    text = "?";
  } else {
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = std::floor(std::fabs(value) * scale + 0.5L);
    // Values are far below 10^18 everywhere in the system; clamp anything beyond.
    const auto digits_value = static_cast<std::uint64_t>(std::fmin(scaled, 1e18L));
    std::string digits = std::to_string(digits_value);
    if (decimals > 0) {
      const auto d = static_cast<std::size_t>(decimals);
      if (digits.size() <= d)
        digits = std::string(d + 1 - digits.size(), '0') + digits;
      digits = digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d);
    }
    if (value < 0 && digits_value != 0)
      digits = "-" + digits;
    text = digits;
  }
  if (static_cast<int>(text.size()) >= width)
    return text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string FormatWhole(long long value) {
  return std::to_string(value);
}

}  // namespace dietix
