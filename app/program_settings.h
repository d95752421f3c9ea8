// ProgramSettings: the parameters and the person's data that persist from one run to the next
// in the settings block at the end of "dietix.exe". Defaults are those of a program without a
// block.
#pragma once

#include <array>
#include <cstdint>

#include "productdb/real6.h"

namespace dietix {

inline constexpr int kIllnessCount = 38;

struct PersonProfile {
  std::int16_t WeightTenths = 750;            // body weight, tenths of a kilogram
  std::uint8_t Sex = 1;                       // 1 male, 0 female
  std::uint16_t AgeTenths = 200;              // tenths of a year
  std::uint8_t OccupationGroup = 0;           // 0..3, shown as 1..4
  Real6 Days{1.0L};                           // days of a multi-day norm, 0.1..99
  std::array<std::int16_t, 6> Corrections{};  // [1..5] added to the norm of nutrients 1..5
  friend bool operator==(const PersonProfile&, const PersonProfile&) = default;
};

struct ProgramSettings {
  bool SoundSignal = true;
  bool AutosaveAtExit = true;
  bool DatabaseLocked = true;
  bool ConsiderIllnesses = false;
  bool MultiDayNorm = false;
  bool FixedProfile = false;
  PersonProfile Profile;
  std::array<std::uint8_t, kIllnessCount + 1> IllnessMarks{};  // [1..38], 0 or 1
  friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

}  // namespace dietix
