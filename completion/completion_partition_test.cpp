// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/completion_partition.h"

#include <gtest/gtest.h>

#include "completion/completion_model.h"
#include "completion/completion_objective.h"
#include "completion/completion_solver.h"
#include "completion/completion_test_support.h"
#include "completion/glpk_solver.h"

namespace dietix {
namespace {

using namespace dietix::testing;

bool Within(const std::vector<MipTask::Bounds>& bounds, const std::vector<double>& values) {
  for (const MipTask::Bounds& b : bounds) {
    const double v = values[static_cast<std::size_t>(b.column)];
    if (v < b.lower || v > b.upper)
      return false;
  }
  return true;
}

// Whether the choices `chosen` (a bit per candidate) keep to the rows over choices alone:
// the count, the kinds, the groups. `y` gets the choices, and a gram of each food chosen.
bool KeepsTheChoiceRows(const CompletionModel& model, unsigned chosen, std::vector<double>& y) {
  y.assign(model.program.columns.size(), 0);
  for (std::size_t k = 0; k < model.choiceColumns.size(); ++k) {
    y[static_cast<std::size_t>(model.choiceColumns[k])] = (chosen >> k) & 1u;
    y[static_cast<std::size_t>(model.amountColumns[k])] = (chosen >> k) & 1u;
  }
  for (const LinearModel::Row& row : model.program.rows) {
    double sum = 0;
    bool onlyChoices = true;
    for (const auto& [column, coefficient] : row.terms) {
      bool isChoice = false;
      for (int c : model.choiceColumns)
        isChoice = isChoice || c == column;
      onlyChoices = onlyChoices && isChoice;
      sum += coefficient * y[static_cast<std::size_t>(column)];
    }
    if (onlyChoices && (sum > row.upper || sum < row.lower))
      return false;
  }
  return true;
}

TEST(CompletionPartitionTest, EveryChoiceOfProductsIsInExactlyOnePart) {
  const CompletionRequest request = VariedRequest(13, 6, 2);
  const CompletionModel model = BuildCompletionModel(request, AllCandidates(request));
  // The best known: nothing, or one of the foods, so that its part falls at different places
  // among the ways of each split.
  bool someRuledOut = false;
  for (std::size_t food = 0; food <= request.candidates.size(); ++food) {
    SCOPED_TRACE(food);
    std::vector<double> amounts(request.candidates.size(), 0);
    if (food < amounts.size())
      amounts[food] = 1;
    const std::vector<double> best = ColumnValues(model, amounts);
    const std::vector<ProgramPart> parts = PartitionProgram(Glpk(), model, best, 3, 2, 2);
    ASSERT_GT(parts.size(), 8u);  // the relaxation is fractional enough to split twice
    someRuledOut = someRuledOut || parts.size() < 8 - 2 + 2 * 8;
    int holdingBest = 0;
    for (const ProgramPart& part : parts) {
      holdingBest += part.holdsBest ? 1 : 0;
      EXPECT_EQ(part.holdsBest, Within(part.bounds, best));
    }
    EXPECT_EQ(holdingBest, 1);
    std::vector<double> y;
    for (unsigned chosen = 0; chosen < (1u << model.choiceColumns.size()); ++chosen) {
      if (!KeepsTheChoiceRows(model, chosen, y))
        continue;
      int holding = 0;
      for (const ProgramPart& part : parts)
        holding += Within(part.bounds, y) ? 1 : 0;
      ASSERT_EQ(holding, 1) << "choices " << chosen;
    }
  }
  EXPECT_TRUE(someRuledOut);
}

TEST(CompletionPartitionTest, APartThatLeavesOutAFoodLeavesOutItsAmount) {
  const CompletionRequest request = VariedRequest(13, 6, 2);
  const CompletionModel model = BuildCompletionModel(request, AllCandidates(request));
  const std::vector<double> best = ColumnValues(model, std::vector<double>(13, 0));
  for (const ProgramPart& part : PartitionProgram(Glpk(), model, best, 3, 2, 2)) {
    const LinearModel program = WithBounds(model.program, part.bounds);
    for (std::size_t k = 0; k < model.choiceColumns.size(); ++k) {
      if (program.columns[static_cast<std::size_t>(model.choiceColumns[k])].upper == 0) {
        EXPECT_EQ(program.columns[static_cast<std::size_t>(model.amountColumns[k])].upper, 0);
      }
    }
  }
}

TEST(CompletionPartitionTest, RowsCanHoldTellsAnImpossibleRowFromAPossibleOne) {
  LinearModel program;
  const int a = program.AddColumn({0, 1, 0, true});
  const int b = program.AddColumn({0, 1, 0, true});
  const int free = program.AddColumn({-kUnbounded, kUnbounded, 0, false});
  program.AddRow({-kUnbounded, 1, {{a, 1}, {b, 1}}});
  EXPECT_TRUE(RowsCanHold(program));
  program.columns[static_cast<std::size_t>(a)].lower = 1;
  program.columns[static_cast<std::size_t>(b)].lower = 1;
  EXPECT_FALSE(RowsCanHold(program));  // both fixed to 1 where at most one may be
  LinearModel open;
  open.columns = {program.columns[static_cast<std::size_t>(free)]};
  open.AddRow({5, 5, {{0, 1}}});
  EXPECT_TRUE(RowsCanHold(open));
}

// The search in parts proves the same optimum as one search over the whole program.
TEST(CompletionPartitionTest, TheSearchInPartsFindsTheOptimumOfTheWholeProgram) {
  for (const auto& [foods, count] : {std::pair{60, 3}, std::pair{90, 4}}) {
    SCOPED_TRACE(foods);
    const CompletionRequest request = VariedRequest(foods, count, 2);
    const CompletionSearch search = SearchCompletion(Glpk(), request, {10000, 1000000, 0});
    EXPECT_TRUE(search.provenOptimal);
    const CompletionModel whole = BuildCompletionModel(request, AllCandidates(request));
    const MipSolution optimum = Glpk().SolveMip(whole.program, {}, {1000000, 0, {}});
    ASSERT_TRUE(optimum.provenOptimal);
    EXPECT_NEAR(search.cost, optimum.objective, 1e-6 * (1 + optimum.objective));
  }
}

}  // namespace
}  // namespace dietix
