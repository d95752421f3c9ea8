#include "completion/completion_solver.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "completion/completion_objective.h"
#include "completion/completion_test_support.h"
#include "norms/norm.h"

namespace dietix {
namespace {

using namespace dietix::testing;

const GlpkLibrary& Glpk() {
  const GlpkLibrary* glpk = LoadGlpk();
  if (glpk == nullptr)
    ADD_FAILURE() << "the GLPK library (" << kGlpkLibraryName << ") is not installed";
  return *glpk;
}

int LineOf(NutrientIndex n) {
  for (int line = 1; line <= kChartBarCount; ++line) {
    if (ChartNutrient(line) == n)
      return line;
  }
  return 0;
}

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
    cases.push_back({"energy cap binds", r, {{1, 100}}, kEnergy, 100});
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
    cases.push_back({"every nutrient already covered", r, {}, kVitaminC, 100});
  }
  return cases;
}

TEST(CompletionSolverTest, FindsTheKnownOptimum) {
  for (const KnownOptimum& c : KnownOptima()) {
    SCOPED_TRACE(c.name);
    DeadlineBudget budget = DeadlineBudget::After(60);
    const CompletionSearch search = SearchCompletion(Glpk(), c.request, budget);
    EXPECT_EQ(search.items, c.expected);
    EXPECT_TRUE(search.provenOptimal);
    const CompletionProposal proposal = MakeProposal(c.request, search.items, true);
    EXPECT_EQ(proposal.coverageAfter[static_cast<std::size_t>(LineOf(c.watched))], c.watchedAfter);
    EXPECT_EQ(proposal.coverageBefore,
              MakeProposal(c.request, {}, true).coverageAfter);  // before: as it stood
  }
}

TEST(CompletionSolverTest, ProposesWholeUnitsOfAMedicine) {
  // 1.5 tablets would close the gap exactly; whole ones only: 2 tablets (150 %, free of
  // cost below 200 %) beat 1 (shortfall 25).
  CompletionRequest r = RequestCovering(100, {{kVitaminC, 25}});
  CompletionCandidate pill = Food(7, 10, {{kVitaminC, 50}});
  pill.perUnit = true;
  r.candidates = {pill};
  DeadlineBudget budget = DeadlineBudget::After(60);
  EXPECT_EQ(SearchCompletion(Glpk(), r, budget).items, (std::vector<ProposedItem>{{7, 2}}));
}

// A budget that has time for a given number of questions and none after.
class CountedBudget : public SolveBudget {
 public:
  explicit CountedBudget(int answers) : answers_(answers) {}
  double SecondsLeft() override { return answers_-- > 0 ? 60 : 0; }

 private:
  int answers_;
};

// 1000 foods of varied content, far too many for the search to finish in a few steps.
CompletionRequest LargeRequest() {
  CompletionRequest r = RequestCovering(30, {});
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<long double>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (ProductNumber p = 1; p <= 1000; ++p) {
    CompletionCandidate food = Food(p, 100 + next(300), {});
    for (int line = 1; line <= kChartBarCount; ++line) {
      if (next(3) == 0)
        food.content[static_cast<std::size_t>(ChartNutrient(line))] = next(12);
    }
    r.candidates.push_back(food);
  }
  r.productCount = 10;
  return r;
}

TEST(CompletionSolverTest, StoppedSearchGivesItsBestSolutionSoFar) {
  const CompletionRequest request = LargeRequest();
  const double nothing = CompletionCost(request, std::vector<double>(request.candidates.size()));
  double previous = nothing;
  for (int answers : {50, 200, 1000, 5000, 20000}) {
    SCOPED_TRACE(answers);
    CountedBudget budget(answers);
    const CompletionSearch search = SearchCompletion(Glpk(), request, budget);
    EXPECT_FALSE(search.provenOptimal);
    EXPECT_LE(search.items.size(), 10u);
    for (const ProposedItem& item : search.items) {
      const CompletionCandidate& food =
          request.candidates[static_cast<std::size_t>(item.product - 1)];
      EXPECT_GE(item.amount, 1);
      EXPECT_LE(item.amount, food.largestAmount);
    }
    // A search stopped later has gone through all that an earlier one did.
    EXPECT_LE(search.cost, previous + 1e-9);
    previous = search.cost;
  }
  EXPECT_LT(previous, nothing / 10);
}

}  // namespace
}  // namespace dietix
