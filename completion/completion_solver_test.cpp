// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/completion_solver.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "completion/completion_candidates.h"
#include "completion/completion_objective.h"
#include "completion/completion_test_support.h"
#include "completion/glpk_solver.h"
#include "norms/norm.h"
#include "platform/text/cp866.h"

namespace dietix {
namespace {

using namespace dietix::testing;

int LineOf(NutrientIndex n) {
  for (int line = 1; line <= kChartBarCount; ++line) {
    if (ChartNutrient(line) == n)
      return line;
  }
  return 0;
}

// Work enough for these small programs to be searched through.
constexpr SearchWork kThorough{10000, 100000, 0};

struct KnownOptimum {
  const char* name;
  CompletionRequest request;
  std::vector<ProposedItem> expected;
  NutrientIndex watched;   // a nutrient whose coverage after is known
  long long watchedAfter;  // its percent after the proposal
};

std::vector<KnownOptimum> KnownOptima() {
  std::vector<KnownOptimum> cases;
  {
    // Only vitamin C is missing; 250 g of the first food bring it to 100 %; the second food
    // adds only energy, which is covered already.
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}});
    r.candidates = {Food(1, 500, {{kVitaminC, 40}}), Food(2, 500, {{kEnergy, 30}})};
    cases.push_back({"single missing nutrient", r, {{1, 250}}, kVitaminC, 100});
  }
  {
    // Vitamin C at 0 % and vitamin E at 50 %, one product allowed: the food that closes the
    // larger shortfall wins.
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}, {kVitaminE, 50}});
    r.candidates = {Food(1, 500, {{kVitaminE, 40}}), Food(2, 500, {{kVitaminC, 40}})};
    r.productCount = 1;
    cases.push_back({"trade-off between two, one product", r, {{2, 250}}, kVitaminE, 50});
    r.productCount = 2;
    cases.push_back(
        {"trade-off between two, two products", r, {{1, 125}, {2, 250}}, kVitaminE, 100});
  }
  {
    // Protein at 50 % and energy at 90 %; the one protein food adds as much energy as
    // protein, and energy above the norm costs more than protein short of it gains.
    CompletionRequest r = RequestCovering(100, {{kEnergy, 90}, {kProtein, 50}});
    r.candidates = {Food(1, 1000, {{kEnergy, 10}, {kProtein, 10}})};
    cases.push_back({"energy stops at the norm", r, {{1, 100}}, kEnergy, 100});
  }
  {
    // Vitamin C is missing and the one food for it brings energy too: 200 g take energy from
    // 95 % to the end of the tolerance, 105 %, and no further, leaving vitamin C at 80 %.
    CompletionRequest r = RequestCovering(100, {{kEnergy, 95}, {kVitaminC, 0}});
    r.candidates = {Food(1, 500, {{kVitaminC, 40}, {kEnergy, 5}})};
    cases.push_back({"energy never past the tolerance", r, {{1, 200}}, kVitaminC, 80});
  }
  {
    // A ration at its energy gets nothing, however short it is of the rest.
    CompletionRequest r = RequestCovering(20, {{kEnergy, 100}});
    r.candidates = {Food(1, 500, {{kVitaminC, 40}, {kEnergy, 1}}), Food(2, 500, {{kCalcium, 40}})};
    cases.push_back({"ration at its energy", r, {}, kVitaminC, 20});
  }
  {
    // Calcium is missing; the food richest in it is salty and sodium stands at 90 %, so it
    // could give only 10 % before sodium passes its norm: 300 g of the weaker unsalted food
    // (60 %) is the better single choice.
    CompletionRequest r = RequestCovering(100, {{kCalcium, 0}, {kSodium, 90}});
    r.candidates = {Food(1, 500, {{kCalcium, 50}, {kSodium, 50}}), Food(2, 300, {{kCalcium, 20}})};
    r.productCount = 1;
    cases.push_back({"sodium kept under its norm", r, {{2, 300}}, kSodium, 90});
  }
  {
    // Vitamin C is missing and vitamin E covered: 250 g of the first food would push vitamin E
    // to 200 %, past the comfortable 150 %, which costs a little; 500 g of the weaker food that
    // adds vitamin C alone cost nothing but their weight.
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}});
    r.candidates = {Food(1, 250, {{kVitaminC, 40}, {kVitaminE, 40}}),
                    Food(2, 500, {{kVitaminC, 20}})};
    r.productCount = 1;
    cases.push_back({"above the comfortable band", r, {{2, 500}}, kVitaminE, 100});
  }
  {
    // Iron is missing and vitamin A stands at 90 %, all of it retinol. 250 g of liver would
    // make up the iron and take vitamin A to 130 %, a comfortable coverage of the need but
    // retinol past its limit; 500 g of beans make up the iron alone.
    CompletionRequest r = RequestCovering(100, {{kIron, 0}, {kVitaminA, 90}});
    r.candidates = {Food(1, 250, {{kIron, 40}, {kVitaminA, 16}}), Food(2, 500, {{kIron, 20}})};
    r.productCount = 1;
    cases.push_back({"retinol is a limit", r, {{2, 500}}, kVitaminA, 90});
  }
  {
    // Vitamins C and E missing; the two foods that make them up best are of one kind (two
    // dried fruits, say), so only one of them is proposed, with the weaker food of another kind.
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}, {kVitaminE, 0}});
    r.candidates = {Food(1, 250, {{kVitaminC, 40}}), Food(2, 250, {{kVitaminE, 40}}),
                    Food(3, 500, {{kVitaminE, 20}})};
    r.candidates[0].kind = r.candidates[1].kind = 7;
    r.productCount = 2;
    cases.push_back({"two of one kind never together", r, {{1, 250}, {3, 500}}, kVitaminE, 100});
  }
  {
    // Three needs, three foods of one group that make them up and a weaker one of another:
    // two of the group at most.
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}, {kVitaminE, 0}, {kCalcium, 0}});
    r.candidates = {Food(1, 250, {{kVitaminC, 40}}), Food(2, 250, {{kVitaminE, 40}}),
                    Food(3, 250, {{kCalcium, 40}}), Food(4, 500, {{kCalcium, 20}})};
    for (int k = 0; k < 3; ++k)
      r.candidates[static_cast<std::size_t>(k)].group = 1;
    r.productCount = 3;
    cases.push_back({"two of a group at most", r, {{1, 250}, {2, 250}, {4, 500}}, kCalcium, 100});
  }
  {
    // Sodium and cholesterol are limits, not needs: at 0 % they ask for nothing, though a
    // food (baking soda, an egg yolk) would make either up.
    CompletionRequest r = RequestCovering(100, {{kSodium, 0}, {kCholesterol, 0}});
    r.candidates = {Food(1, 500, {{kSodium, 40}}), Food(2, 500, {{kCholesterol, 40}})};
    cases.push_back({"sodium and cholesterol short of their norm", r, {}, kSodium, 0});
  }
  {
    CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}});
    cases.push_back({"no candidate at all", r, {}, kVitaminC, 0});
  }
  {
    CompletionRequest r = RequestCovering(100, {});
    r.candidates = {Food(1, 500, {{kVitaminC, 40}}), Food(2, 500, {{kProtein, 10}})};
    cases.push_back({"every need already covered", r, {}, kVitaminC, 100});
  }
  return cases;
}

TEST(CompletionSolverTest, FindsTheKnownOptimum) {
  for (const KnownOptimum& c : KnownOptima()) {
    SCOPED_TRACE(c.name);
    const CompletionSearch search = SearchCompletion(Glpk(), c.request, kThorough);
    EXPECT_EQ(search.items, c.expected);
    EXPECT_TRUE(search.provenOptimal);
    EXPECT_EQ(search.gapPercent, 0);
    const CompletionProposal proposal = MakeProposal(c.request, search.items, true);
    EXPECT_EQ(proposal.coverageAfter[static_cast<std::size_t>(LineOf(c.watched))], c.watchedAfter);
    EXPECT_EQ(proposal.coverageBefore,
              MakeProposal(c.request, {}, true).coverageAfter);  // before: as it stood
  }
}

// From a product table to the proposal, as the command goes: the candidates the table, the
// book and the marked illnesses give, then the search. Vitamin C is missing (norm 100 mg, 0 in
// the ration) and only one product may be proposed. Paprika would make it up in 50 g, but no
// one eats it as a portion; 60 g of sweet pepper (its portion) give 60 %; 100 g of cabbage
// give 40 %.
struct TableCase {
  const char* name;
  IllnessMarkSet illnesses;
  long double energyEaten;  // kcal of the norm's 2000
  std::vector<ProposedItem> expected;
};

ProductRecord Vegetable(int group, const char* name, std::uint16_t vitaminC) {
  ProductRecord r;
  r.SetGroup(group);
  r.SetName(ToCp866(name));
  for (int i = 1; i <= kNutrientCount; ++i)
    r.SetValue(i, 0);
  r.SetValue(kEnergy, 30);
  r.SetValue(kVitaminC, vitaminC);
  return r;
}

FoodBook::Entry BookEntry(const char* name, int portion, int ruledOutBy = 0) {
  FoodBook::Entry e;
  e.name = ToCp866(name);
  e.portion = portion;
  if (ruledOutBy > 0)
    e.ruledOutBy.set(static_cast<std::size_t>(ruledOutBy));
  return e;
}

TEST(CompletionSolverTest, FindsTheKnownOptimumOfAProductTable) {
  ProductTable table;
  const ProductRecord products[] = {Vegetable(5, "Паприка", 200),
                                    Vegetable(1, "Перец сладкий", 100),
                                    Vegetable(1, "Капуста", 40)};
  for (const ProductRecord& r : products) {
    table.ProductAt(table.Count() + 1) = r;
    table.SetCount(table.Count() + 1);
  }
  std::array<int, kGroupCount + 1> groups{};
  groups.fill(100);
  // Paprika is never proposed; the advice of obesity (21) rules sweet pepper out.
  const FoodBook book(groups, {BookEntry("Паприка", 0), BookEntry("Перец сладкий", 60, 21),
                               BookEntry("Капуста", 100)});
  NutrientVector norm{};
  norm[kEnergy] = Real6(2000.0L);
  norm[kVitaminC] = Real6(100.0L);
  CompletionChoices choices = DefaultCompletionChoices();
  choices.productCount = 1;
  IllnessMarkSet obesity{};
  obesity[21] = 1;

  const TableCase cases[] = {
      {"the unfit product left out", {}, 1000, {{2, 60}}},
      {"a marked illness excludes its product", obesity, 1000, {{3, 100}}},
      {"a ration at its energy gets nothing", {}, 2000, {}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    NutrientVector totals{};
    totals[kEnergy] = Real6(c.energyEaten);
    const CompletionRequest request =
        MakeCompletionRequest(table, norm, totals, choices, book, c.illnesses);
    const CompletionSearch search = SearchCompletion(Glpk(), request, kThorough);
    EXPECT_EQ(search.items, c.expected);
    EXPECT_TRUE(search.provenOptimal);
    // The same request again gets the same items.
    EXPECT_EQ(SearchCompletion(Glpk(), request, kThorough).items, search.items);
  }
}

TEST(CompletionSolverTest, ProposesWholeUnitsOfAMedicine) {
  // 1.5 tablets would close the gap exactly; whole ones only: 2 tablets (150 %, the end of the
  // comfortable band) beat 1 (shortfall 25).
  CompletionRequest r = RequestCovering(100, {{kVitaminC, 25}});
  CompletionCandidate pill = Food(7, 10, {{kVitaminC, 50}});
  pill.perUnit = true;
  r.candidates = {pill};
  EXPECT_EQ(SearchCompletion(Glpk(), r, kThorough).items, (std::vector<ProposedItem>{{7, 2}}));
}

// 1000 foods of varied content, far too many for the search to finish in a few nodes.
CompletionRequest LargeRequest() {
  return VariedRequest(1000, 10, 3);
}

TEST(CompletionSolverTest, WorkLimitedSearchGivesItsBestWithAnHonestGap) {
  const CompletionRequest request = LargeRequest();
  const double nothing = CompletionCost(request, std::vector<double>(request.candidates.size()));
  double previous = nothing;
  for (int nodes : {1, 20, 200}) {
    SCOPED_TRACE(nodes);
    const CompletionSearch search = SearchCompletion(Glpk(), request, {50, nodes, 0.0});
    EXPECT_FALSE(search.provenOptimal);
    EXPECT_LE(search.items.size(), 10u);
    std::array<int, kGroupCount + 1> perGroup{};
    for (const ProposedItem& item : search.items) {
      const CompletionCandidate& food =
          request.candidates[static_cast<std::size_t>(item.product - 1)];
      EXPECT_GE(item.amount, 1);
      EXPECT_LE(item.amount, food.largestAmount);
      EXPECT_LE(++perGroup[static_cast<std::size_t>(food.group)], 3);
    }
    // The gap is that of the answer's cost against a bound no completion goes below.
    EXPECT_LE(search.bound, search.cost + 1e-9);
    EXPECT_NEAR(search.gapPercent, 100 * (search.roundedCost - search.bound) / search.roundedCost,
                1e-6);
    EXPECT_GT(search.gapPercent, 0);
    // A search given more nodes has gone through all that one with fewer did.
    EXPECT_LE(search.cost, previous + 1e-9);
    previous = search.cost;
  }
  EXPECT_LT(previous, nothing / 2);
}

TEST(CompletionSolverTest, StopsOnceItsAnswerInWholeGramsIsWithinTheGap) {
  CompletionRequest request = LargeRequest();
  request.candidates.resize(300);
  request.productCount = 5;
  // Energy, of no round figure, ends the amounts where whole grams miss its norm.
  request.norm[kEnergy] = Real6(100);
  request.totals[kEnergy] = Real6(30);
  for (CompletionCandidate& food : request.candidates)
    food.content[kEnergy] = 3.71L + food.content[kEnergy];
  const CompletionSearch search = SearchCompletion(Glpk(), request, {50, 100000, 0.01});
  EXPECT_FALSE(search.items.empty());
  // Rounding to whole grams costs something here, so the gap proven of the amounts the
  // search found would not do for the answer.
  EXPECT_GT(search.roundedCost, search.cost);
  EXPECT_LE(search.gapPercent, 1);
  EXPECT_NEAR(search.gapPercent, 100 * (search.roundedCost - search.bound) / search.roundedCost,
              1e-6);
}

TEST(CompletionSolverTest, TheSameRequestGetsTheSameAnswer) {
  const CompletionRequest request = LargeRequest();
  const SearchWork work{50, 100, 0.01};
  const CompletionSearch first = SearchCompletion(Glpk(), request, work);
  const CompletionSearch second = SearchCompletion(Glpk(), request, work);
  EXPECT_FALSE(first.items.empty());
  EXPECT_EQ(first.items, second.items);
  EXPECT_EQ(first.gapPercent, second.gapPercent);
}

}  // namespace
}  // namespace dietix
