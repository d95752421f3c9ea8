// The built-in nutrient catalogue: for each of the 28 nutrients its name, abbreviation,
// storage divisor, unit, display decimals and class, and the names of the 14 product groups.
// All texts are CP866. Pure lookups; nothing here changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "nutrients/real6.h"

namespace dietix {

// 0 is the mass of a ration (no catalogue row); 1..28 the nutrients.
using NutrientIndex = int;
inline constexpr int kNutrientCount = 28;
inline constexpr int kChartBarCount = 26;
inline constexpr int kGroupCount = 14;
inline constexpr int kPerUnitGroup = 14;  // medicines: values per unit, no mass

// 29 values indexed by NutrientIndex.
using NutrientVector = std::array<Real6, kNutrientCount + 1>;

// The stored value that marks a missing figure.
inline constexpr std::uint16_t kMissingValue = 65535;

struct NutrientInfo {
  std::string name;          // ends in one blank: "Энергия "
  std::string abbreviation;  // "" for water and beta-carotene
  int divisor;               // 1, 10 or 100
  std::string unit;          // with its leading blank: " мг"
  int decimals;              // 0, 1 or 2
  int nutrientClass;         // 1 basic, 2 minerals, 3 vitamins
};

const NutrientInfo& Nutrient(NutrientIndex i);  // i in 1..28
const std::string& NutrientName(NutrientIndex i);
const std::string& NutrientAbbreviation(NutrientIndex i);
int NutrientDivisor(NutrientIndex i);
int NutrientDecimals(NutrientIndex i);
int NutrientClassOf(NutrientIndex i);
// The unit suffix; empty for any index outside 1..28 (the mass).
const std::string& NutrientUnit(NutrientIndex i);

// The label the vitamins panel of the main screen writes before ": " for i in 19..26.
std::string MainScreenLabel(NutrientIndex i);

// Amount per 100 g (per unit) of a stored value; nothing for kMissingValue.
std::optional<long double> AmountFromStored(NutrientIndex i, std::uint16_t stored);

// The nutrient shown as bar k (1..26) of the coverage chart, and its abbreviation and class.
NutrientIndex ChartNutrient(int bar);
const std::string& ChartAbbreviation(int bar);
int ChartBarClass(int bar);

const std::string& ClassTitle(int nutrientClass);  // 1..3
const std::string& GroupName(int group);           // 1..14
inline bool IsPerUnitGroup(int group) {
  return group == kPerUnitGroup;
}

}  // namespace dietix
