// The rules that every product of a shipped or edited database satisfies, and a checker that
// lists every record breaking them. The database editor enforces the same rules when a value
// or a name is entered, and the list, search and ration estimate rely on them:
//   - the group is 1..14;
//   - the name is 1..25 CP866 characters, does not start with a blank, starts with an upper
//     case letter where it starts with a letter, and no two products share a name;
//   - energy, water, proteins, fats and carbohydrates are never missing, and no value of a
//     medicine (group 14) is missing;
//   - a stored value (amount times the nutrient's divisor) is at most 9999, and at most 1000
//     (100 g per 100 g) for water, proteins, fats, carbohydrates, fibre and organic acids;
//     sodium may take any figure the field holds except the missing mark itself;
//   - the records are ordered by group and then by name (ProductOrderLess).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "products/product_record.h"

namespace dietix {

// The ASCII key of nutrient i (1..28) with its unit, as the CSV header and messages name it:
// "energy_kcal", "water_g", ... "vitamin_pp_mg".
const char* NutrientKey(int nutrient);

// Largest stored value the rules allow for nutrient i (1..28).
std::uint16_t MaxStoredValue(int nutrient);

// Why a stored value of nutrient i (1..28) is not allowed for a product of this group, or
// nothing. kMissingValue is judged as "missing". The text is ASCII.
std::optional<std::string> ValueProblem(int group, int nutrient, std::uint16_t stored);

// Why a CP866 name is not allowed (empty, too long, blank first, lower case first), or nothing.
std::optional<std::string> NameProblem(const std::string& name);

// One broken rule: the record's 1-based position and an ASCII description.
struct ProductViolation {
  int number = 0;
  std::string message;
  friend bool operator==(const ProductViolation&, const ProductViolation&) = default;
};

// Every violation of the rules above in a table of records, in record order, plus one with
// number 0 when there are more than 1000 records.
std::vector<ProductViolation> CheckProducts(const std::vector<ProductRecord>& records);

// The records of a "product.dat" image; bytes after the last whole record are dropped.
std::vector<ProductRecord> RecordsFromBytes(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> BytesFromRecords(const std::vector<ProductRecord>& records);

}  // namespace dietix
