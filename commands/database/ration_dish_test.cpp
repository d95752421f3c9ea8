#include "commands/database/ration_dish.h"

#include <gtest/gtest.h>

#include "tests/session/command_fixture.h"

namespace dietix {
namespace {

using testing::CommandFixture;
using testing::MakeProduct;
using tui::TerminalClosed;

// A small table with the database unlocked: cabbage and beef in the ration, a ready dish that
// sorts before the new one and a medicine that sorts after it.
struct DishFixture : CommandFixture {
  DishFixture() {
    state.Settings.DatabaseLocked = false;
    cabbage = Put(MakeProduct(1, "Капуста", {{1, 30}, {2, 900}, {3, 20}, {4, 5}, {5, 50}}, 10));
    beef = Put(MakeProduct(9, "Говядина", {{1, 200}, {2, 600}, {3, 200}, {4, 140}, {5, 0}}, 20));
    Put(MakeProduct(13, "Борщ", {}, 5));
    Put(MakeProduct(14, "Витамин C", {}, 1));
    AddItem(state.Ration, state.Table, cabbage, 200);
    AddItem(state.Ration, state.Table, beef, 100);
  }
  // The dialog answered: name, the group menu (Enter keeps the ready dishes), the weight typed
  // over the ration's mass, then the closing notice.
  void Answer(std::string_view name, std::string_view weight) {
    Type(name);
    Key(tui::kKeyEnter);
    Key(tui::kKeyEnter);
    Type(weight);
    Key(tui::kKeyEnter);
    Key(' ');
  }
  int Slot(std::string_view name) const {
    for (int n = 1; n <= state.Table.Count(); ++n)
      if (state.Table.ProductAt(n).Name() == ToCp866(name))
        return n;
    return 0;
  }
  ProductNumber cabbage = 0;
  ProductNumber beef = 0;
};

TEST(RationDish, ValuesAreTheTotalsPer100GramsOfTheCookedDishPlacedInTheirGroup) {
  DishFixture f;
  f.Answer("щи мясные", "250");
  EXPECT_EQ(RationDish(f.state), NoRedraw);
  ASSERT_EQ(f.state.Table.Count(), 5);
  const int dish = f.Slot("Щи мясные");  // the first letter capitalized, as in the editor
  ASSERT_EQ(dish, 4);                    // after "Борщ", before the medicine
  const ProductRecord& r = f.state.Table.ProductAt(dish);
  EXPECT_EQ(r.Group(), kDishGroup);
  // 200 g of cabbage and 100 g of beef, 300 g cooked down to 250 g: the 50 g are water.
  EXPECT_EQ(r.Value(1), 104);  // (2 * 30 + 200) kcal * 100 / 250
  EXPECT_EQ(r.Value(2), 760);  // (180 + 60 - 50) g * 100 / 250 = 76.0 g
  EXPECT_EQ(r.Value(3), 96);   // (4 + 20) g * 0.4 = 9.6 g
  EXPECT_EQ(r.Value(4), 60);   // (1 + 14) g * 0.4
  EXPECT_EQ(r.Value(5), 40);   // 10 g * 0.4
  for (int i = 6; i <= kNutrientCount; ++i)
    EXPECT_EQ(r.Value(i), 16) << i;  // (2 * 10 + 20) / divisor * 0.4, stored times the divisor
  EXPECT_TRUE(f.state.Table.DatabaseChanged);
  EXPECT_EQ(f.Slot("Витамин C"), 5);
  EXPECT_EQ(f.state.Ration.Item(1).product, f.cabbage);  // the ration keeps its products
  EXPECT_EQ(f.state.Ration.Item(2).product, f.beef);
}

TEST(RationDish, RefusalsLeaveTheTableAsItWas) {
  const struct Case {
    const char* what;
    void (*set)(DishFixture&);
    const char* title;
  } cases[] = {
      {"locked", [](DishFixture& f) { f.state.Settings.DatabaseLocked = true; }, "Защита БД"},
      {"empty ration", [](DishFixture& f) { ClearRation(f.state.Ration); }, "Блюдо из рациона"},
      {"medicine in the ration",
       [](DishFixture& f) { AddItem(f.state.Ration, f.state.Table, 4, 2); }, "Блюдо из рациона"},
      {"1000 products",
       [](DishFixture& f) {
         while (f.state.Table.Count() < kTableCapacity)
           f.Put(MakeProduct(14, "Таблетка " + std::to_string(f.state.Table.Count()), {}, 1));
       },
       "Переполнение БД"},
  };
  for (const Case& c : cases) {
    DishFixture f;
    c.set(f);
    const int count = f.state.Table.Count();
    EXPECT_THROW(static_cast<void>(RationDish(f.state)), TerminalClosed) << c.what;
    bool shown = false;
    for (int row = 1; row <= 25; ++row)
      shown = shown || f.Text(1, row, 80).find(c.title) != std::string::npos;
    EXPECT_TRUE(shown) << c.what;
    EXPECT_EQ(f.state.Table.Count(), count) << c.what;
    EXPECT_FALSE(f.state.Table.DatabaseChanged) << c.what;
  }
}

TEST(RationDish, ATwinNameABadWeightAndTheMedicinesGroupAreAskedAgain) {
  DishFixture f;
  f.Type("Борщ");
  f.Key(tui::kKeyEnter);
  f.Key(' ');  // "Повтор имени"
  f.Type("Рагу");
  f.Key(tui::kKeyEnter);
  f.Extended(tui::kKeyDown);  // from the ready dishes down to the medicines
  f.Key(tui::kKeyEnter);
  f.Key(' ');  // no dish among the medicines: the menu again, on them
  f.Extended(tui::kKeyUp);
  f.Key(tui::kKeyEnter);
  for (const char* bad : {"0", "abc", "10"}) {  // 10 g is less than the dish's dry matter
    f.Type(bad);
    f.Key(tui::kKeyEnter);
    f.Key(' ');  // "Недостоверный ввод"
  }
  f.Type("300");
  f.Key(tui::kKeyEnter);
  f.Key(' ');
  EXPECT_EQ(RationDish(f.state), NoRedraw);
  const int dish = f.Slot("Рагу");
  ASSERT_NE(dish, 0);
  EXPECT_EQ(f.state.Table.ProductAt(dish).Group(), kDishGroup);
  EXPECT_EQ(f.state.Table.ProductAt(dish).Value(1), 87);  // 260 kcal * 100 / 300, rounded
  EXPECT_EQ(f.speaker.ToneCount(), 5);                    // one tone for each refusal
}

TEST(RationDish, EscapeAtAnyStepAddsNothing) {
  for (int step = 0; step < 3; ++step) {
    DishFixture f;
    if (step > 0) {
      f.Type("Рагу");
      f.Key(tui::kKeyEnter);
    }
    if (step > 1)
      f.Key(tui::kKeyEnter);
    f.Key(tui::kKeyEsc);
    EXPECT_EQ(RationDish(f.state), NoRedraw) << step;
    EXPECT_EQ(f.state.Table.Count(), 4) << step;
    EXPECT_FALSE(f.state.Table.DatabaseChanged) << step;
    EXPECT_EQ(f.Text(15, 8, 20), std::string(20, ' ')) << step;  // the box closed again
  }
}

}  // namespace
}  // namespace dietix
