// PersonProfile: the person whose daily norm is computed: weight, sex, age, occupation group,
// the days of a multi-day norm and the corrections of the main nutrients. Kept in the
// settings block from one run to the next.
#pragma once

#include <array>
#include <cstdint>

#include "nutrients/real6.h"

namespace dietix {

struct PersonProfile {
  std::int16_t WeightTenths = 750;            // body weight, tenths of a kilogram
  std::uint8_t Sex = 1;                       // 1 male, 0 female
  std::uint16_t AgeTenths = 200;              // tenths of a year
  std::uint8_t OccupationGroup = 0;           // 0..3, shown as 1..4
  Real6 Days{1.0L};                           // days of a multi-day norm, 0.1..99
  std::array<std::int16_t, 6> Corrections{};  // [1..5] added to the norm of nutrients 1..5
  friend bool operator==(const PersonProfile&, const PersonProfile&) = default;
};

}  // namespace dietix
