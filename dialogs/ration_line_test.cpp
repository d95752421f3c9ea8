#include "dialogs/ration_line.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

namespace dietix {
namespace {

// A product with every value known (1 in each nutrient) unless changed afterwards.
ProductRecord MakeProduct(int group, const std::string& name) {
  ProductRecord r;
  r.SetGroup(group);
  r.SetName(name);
  for (int i = 1; i <= kNutrientCount; ++i) {
    r.SetValue(i, 1);
  }
  return r;
}

class RationLineTest : public ::testing::Test {
 protected:
  ProductNumber Put(const ProductRecord& r) {
    int n = table.Count() + 1;
    table.ProductAt(n) = r;
    table.SetCount(n);
    return n;
  }
  ProductTable table;
  Ration ration;
};

TEST_F(RationLineTest, ShowsNameAmountAndUnit) {
  AddItem(ration, table, Put(MakeProduct(14, "Поливитамины"_cp)), 2);
  AddItem(ration, table, Put(MakeProduct(1, "Хлеб ржаной из обойной муки"_cp)), 150);
  AddItem(ration, table, Put(MakeProduct(2, "Молоко"_cp)), 99.6L);
  AddItem(ration, table, Put(MakeProduct(3, "Изюм"_cp)), 2.5L);
  AddItem(ration, table, Put(MakeProduct(3, "Курага"_cp)), 3.5L);

  tui::TextScreen screen;
  screen.Window(2, 4, 32, 23);
  screen.GotoXY(1, 1);
  screen.Write(std::string(31, 'x'));  // old content that the line must clear
  for (int row = 1; row <= 3; ++row) {
    RationLine(screen, ration, table, row, 3, 3);
  }
  EXPECT_EQ(FromCp866(screen.TextAt(2, 4, 31)), "Поливитамины          │    2 т ");
  // A long name is covered from column 23 on.
  EXPECT_EQ(FromCp866(screen.TextAt(2, 5, 31)), "Хлеб ржаной из обойной│  150 г ");
  EXPECT_EQ(FromCp866(screen.TextAt(2, 6, 31)), "Молоко                │  100 г ");
  // The amount is rounded to a whole number with halves going to the even neighbour.
  for (int row = 1; row <= 2; ++row)
    RationLine(screen, ration, table, row, 2, 5);
  EXPECT_EQ(FromCp866(screen.TextAt(2, 4, 31)), "Изюм                  │    2 г ");
  EXPECT_EQ(FromCp866(screen.TextAt(2, 5, 31)), "Курага                │    4 г ");

  // With two visible lines ending at item 3, line 1 shows item 2.
  RationLine(screen, ration, table, 1, 2, 3);
  EXPECT_EQ(FromCp866(screen.TextAt(2, 4, 22)), "Хлеб ржаной из обойной");
}

}  // namespace
}  // namespace dietix
