#include "products/product_check.h"

#include <gtest/gtest.h>

#include "nutrients/catalogue.h"
#include "platform/cp866.h"

namespace dietix {
namespace {

ProductRecord Product(int group, const std::string& utf8Name) {
  ProductRecord r;
  r.SetGroup(group);
  r.SetName(ToCp866(utf8Name));
  for (int i = 1; i <= kNutrientCount; ++i)
    r.SetValue(i, group == kPerUnitGroup || i <= 5 ? 10 : kMissingValue);
  return r;
}

std::vector<ProductRecord> ValidTable() {
  return {Product(1, "Капуста"), Product(1, "Морковь"), Product(3, "Клюква"), Product(14, "Аевит")};
}

TEST(CheckProducts, FindsNothingInAValidTable) {
  EXPECT_TRUE(CheckProducts(ValidTable()).empty());
  EXPECT_TRUE(CheckProducts({}).empty());
}

TEST(CheckProducts, ReportsEachBrokenRuleAtItsRecord) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<ProductRecord>&);
    int number;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"group 0", [](auto& t) { t[0].SetGroup(0); }, 1, "outside 1..14"},
      {"group 15 last", [](auto& t) { t[3].SetGroup(15); }, 4, "outside 1..14"},
      {"empty name", [](auto& t) { t[0].SetName(""); }, 1, "empty"},
      {"lower case", [](auto& t) { t[1].SetName("морковь"_cp); }, 2, "lower case"},
      {"blank first", [](auto& t) { t[0].SetName(" Капуста"_cp); }, 1, "blank"},
      {"length byte", [](auto& t) { t[2].StoredBytes()[1] = 26; }, 3, "above 25"},
      {"duplicate", [](auto& t) { t[1].SetName("Капуста"_cp); }, 2, "record 1"},
      {"energy missing", [](auto& t) { t[2].SetValue(1, kMissingValue); }, 3,
       "energy_kcal: may not be missing"},
      {"medicine missing", [](auto& t) { t[3].SetValue(28, kMissingValue); }, 4, "medicine"},
      {"water 100.1 g", [](auto& t) { t[0].SetValue(2, 1001); }, 1, "water_g"},
      {"organic acids", [](auto& t) { t[0].SetValue(7, 1001); }, 1, "organic_acids_g"},
      {"iron 1000.0", [](auto& t) { t[0].SetValue(14, 10000); }, 1, "iron_mg"},
      {"out of order", [](auto& t) { std::swap(t[0], t[1]); }, 2, "out of order"},
      {"group order",
       [](auto& t) {
         t[2].SetGroup(2);
         t[1].SetGroup(2);
       },
       3, "out of order"},
  };
  for (const Case& c : cases) {
    std::vector<ProductRecord> table = ValidTable();
    c.damage(table);
    const std::vector<ProductViolation> found = CheckProducts(table);
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0].number, c.number) << c.what;
    EXPECT_NE(found[0].message.find(c.reason), std::string::npos)
        << c.what << ": " << found[0].message;
  }
}

TEST(CheckProducts, AcceptsTheLimitsThemselves) {
  std::vector<ProductRecord> table = ValidTable();
  table[0].SetValue(2, 1000);   // water 100.0 g
  table[0].SetValue(9, 65534);  // sodium has no limit of its own
  table[0].SetValue(24, 9999);
  table[0].SetValue(6, kMissingValue);
  table[1].SetName(std::string(25, 'X').replace(0, 1, "М"_cp));
  EXPECT_TRUE(CheckProducts(table).empty());
}

TEST(CheckProducts, ReportsATableLargerThanTheProgramHolds) {
  std::vector<ProductRecord> table;
  for (int n = 0; n < 1001; ++n)
    table.push_back(Product(1, "Продукт " + std::to_string(1000 + n)));
  const std::vector<ProductViolation> found = CheckProducts(table);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].number, 0);
}

}  // namespace
}  // namespace dietix
