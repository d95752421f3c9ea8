#include "products/product_check.h"

#include <algorithm>
#include <map>

#include "nutrients/catalogue.h"
#include "products/product_table.h"

namespace dietix {
namespace {

bool IsLowerCaseLetter(std::uint8_t ch) {
  // CP866: Latin a..z, Cyrillic а..п (A0..AF), р..я (E0..EF), ё (F1) and the Ukrainian and
  // Belarusian lower case letters (F3, F5, F7).
  return (ch >= 'a' && ch <= 'z') || (ch >= 0xA0 && ch <= 0xAF) || (ch >= 0xE0 && ch <= 0xEF) ||
         ch == 0xF1 || ch == 0xF3 || ch == 0xF5 || ch == 0xF7;
}

constexpr const char* kNutrientKeys[kNutrientCount + 1] = {"",
                                                           "energy_kcal",
                                                           "water_g",
                                                           "protein_g",
                                                           "fat_g",
                                                           "carbohydrate_g",
                                                           "fibre_g",
                                                           "organic_acids_g",
                                                           "cholesterol_mg",
                                                           "sodium_mg",
                                                           "potassium_mg",
                                                           "calcium_mg",
                                                           "magnesium_mg",
                                                           "phosphorus_mg",
                                                           "iron_mg",
                                                           "copper_mg",
                                                           "zinc_mg",
                                                           "cobalt_ug",
                                                           "manganese_ug",
                                                           "vitamin_a_mg",
                                                           "beta_carotene_mg",
                                                           "vitamin_b1_mg",
                                                           "vitamin_b2_mg",
                                                           "vitamin_b6_mg",
                                                           "folate_ug",
                                                           "vitamin_c_mg",
                                                           "vitamin_e_mg",
                                                           "biotin_ug",
                                                           "vitamin_pp_mg"};

}  // namespace

const char* NutrientKey(int nutrient) {
  return kNutrientKeys[nutrient];
}

std::uint16_t MaxStoredValue(int nutrient) {
  if (nutrient == 9)
    return kMissingValue - 1;
  if (nutrient >= 2 && nutrient <= 7)
    return 1000;
  return 9999;
}

std::optional<std::string> ValueProblem(int group, int nutrient, std::uint16_t stored) {
  if (stored == kMissingValue) {
    if (nutrient <= 5)
      return "may not be missing";
    if (IsPerUnitGroup(group))
      return "a medicine may have no missing value";
    return std::nullopt;
  }
  if (stored > MaxStoredValue(nutrient))
    return "stored value " + std::to_string(stored) + " is above the limit " +
           std::to_string(MaxStoredValue(nutrient));
  return std::nullopt;
}

std::optional<std::string> NameProblem(const std::string& name) {
  if (name.empty())
    return "the name is empty";
  if (name.size() > static_cast<std::size_t>(kNameCapacity))
    return "the name has " + std::to_string(name.size()) + " characters, at most 25 fit";
  const auto first = static_cast<std::uint8_t>(name[0]);
  if (first == ' ')
    return "the name starts with a blank";
  if (IsLowerCaseLetter(first))
    return "the name starts with a lower case letter";
  return std::nullopt;
}

std::vector<ProductViolation> CheckProducts(const std::vector<ProductRecord>& records) {
  std::vector<ProductViolation> found;
  if (records.size() > static_cast<std::size_t>(kTableCapacity))
    found.push_back({0, std::to_string(records.size()) + " records, at most 1000 fit the table"});
  std::map<std::string, int> firstWithName;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const ProductRecord& r = records[k];
    const int number = static_cast<int>(k + 1);
    const int group = r.Group();
    if (group < 1 || group > kGroupCount)
      found.push_back({number, "group " + std::to_string(group) + " is outside 1..14"});
    if (r.StoredBytes()[1] > kNameCapacity)
      found.push_back(
          {number, "name length byte " + std::to_string(r.StoredBytes()[1]) + " is above 25"});
    if (auto problem = NameProblem(r.Name()))
      found.push_back({number, *problem});
    for (int i = 1; i <= kNutrientCount; ++i) {
      if (auto problem = ValueProblem(group, i, r.Value(i)))
        found.push_back({number, std::string(NutrientKey(i)) + ": " + *problem});
    }
    auto [at, inserted] = firstWithName.emplace(r.Name(), number);
    if (!inserted)
      found.push_back(
          {number, "the name is also the name of record " + std::to_string(at->second)});
    if (k > 0 && ProductOrderLess(r, records[k - 1]))
      found.push_back({number, "out of order: sorts before record " + std::to_string(number - 1)});
  }
  return found;
}

std::vector<ProductRecord> RecordsFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::vector<ProductRecord> records;
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    ProductRecord::Bytes b;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kRecordSize, b.begin());
    records.emplace_back(b);
  }
  return records;
}

std::vector<std::uint8_t> BytesFromRecords(const std::vector<ProductRecord>& records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * kRecordSize);
  for (const ProductRecord& r : records)
    bytes.insert(bytes.end(), r.StoredBytes().begin(), r.StoredBytes().end());
  return bytes;
}

}  // namespace dietix
