// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/glpk_solver.h"

#include <gtest/gtest.h>

#include "completion/completion_model.h"
#include "completion/completion_partition.h"
#include "completion/completion_test_support.h"

namespace dietix {
namespace {

using namespace dietix::testing;

// At most one of three items, each closing part of a shortfall of 10: the shortfall left
// costs 1 a point, so the best takes the second item and costs 3. The relaxation's optimum
// is already whole.
LinearModel OneOfThree() {
  LinearModel program;
  const int shortfall = program.AddColumn({0, kUnbounded, 1, false});
  const int a = program.AddColumn({0, 1, 0, true});
  const int b = program.AddColumn({0, 1, 0, true});
  const int c = program.AddColumn({0, 1, 0, true});
  program.AddRow({10, kUnbounded, {{shortfall, 1}, {a, 4}, {b, 7}, {c, 3}}});
  program.AddRow({-kUnbounded, 1, {{a, 1}, {b, 1}, {c, 1}}});
  return program;
}

// The same with the second item too heavy for a load the first and third fit: the best
// takes the first and costs 6, while the relaxation takes halves of the first two.
LinearModel OneOfThreeWithALoad() {
  LinearModel program = OneOfThree();
  program.AddRow({-kUnbounded, 1.5, {{1, 1}, {2, 2}, {3, 1}}});
  return program;
}

TEST(GlpkSolverTest, ACutoffKeepsOnlyWhatCostsLessThanIt) {
  struct Program {
    LinearModel program;
    double optimum;
    std::size_t taken;  // the column of the item the optimum takes
  };
  for (const Program& p : {Program{OneOfThree(), 3, 2}, Program{OneOfThreeWithALoad(), 6, 1}}) {
    for (const double above : {kUnbounded, 1.0, 0.0, -1.0}) {
      const double cutoff = p.optimum + above;
      SCOPED_TRACE(::testing::Message() << p.optimum << ", cutoff " << cutoff);
      SearchLimits limits;
      limits.cutoff = cutoff;
      const MipSolution solution = Glpk().SolveMip(p.program, {}, limits);
      EXPECT_EQ(solution.found, above > 0);
      EXPECT_TRUE(solution.provenOptimal);
      // Nothing costs less than the bound: at most the optimum, at least the cutoff below it.
      EXPECT_LE(solution.bound, p.optimum + 1e-9);
      EXPECT_GE(solution.bound, std::min(cutoff, p.optimum) - 1e-9);
      if (solution.found) {
        EXPECT_DOUBLE_EQ(solution.objective, p.optimum);
        EXPECT_EQ(solution.values[p.taken], 1);
      }
    }
  }
}

TEST(GlpkSolverTest, AProgramWithoutSolutionsHasNoBoundBelowInfinity) {
  LinearModel program = OneOfThree();
  program.AddRow({2, kUnbounded, {{1, 1}, {2, 1}, {3, 1}}});  // two items, where one may be
  const MipSolution solution = Glpk().SolveMip(program, {}, {});
  EXPECT_FALSE(solution.found);
  EXPECT_TRUE(solution.provenOptimal);
  EXPECT_EQ(solution.bound, kUnbounded);
}

// The program of 200 foods of varied content, at most six of them to be proposed.
CompletionModel VariedProgram() {
  const CompletionRequest request = VariedRequest(200, 6, 2);
  return BuildCompletionModel(request, AllCandidates(request));
}

TEST(GlpkSolverTest, ASearchOutOfNodesSaysSo) {
  const CompletionModel model = VariedProgram();
  SearchLimits limits;
  limits.nodes = 5;
  const MipSolution solution = Glpk().SolveMip(model.program, {}, limits);
  EXPECT_TRUE(solution.outOfNodes);
  EXPECT_FALSE(solution.provenOptimal);
  EXPECT_EQ(solution.nodes, 5);
}

// The searches side by side give the answers of the same searches one after another, their
// nodes shared out in order, however the threads run: here with too few nodes for all, so
// that the later parts get less than their own limit and some ran with more and must be
// searched again.
TEST(GlpkSolverTest, SearchesSideBySideAnswerAsOneAfterAnother) {
  const CompletionModel model = VariedProgram();
  const std::vector<double> nothing = ColumnValues(model, std::vector<double>(200, 0));
  std::vector<MipTask> tasks;
  for (ProgramPart& part : PartitionProgram(Glpk(), model, nothing, 3, 2, 2)) {
    MipTask task{std::move(part.bounds), {}, {}};
    task.limits.nodes = 40;
    tasks.push_back(std::move(task));
  }
  ASSERT_GT(tasks.size(), 4u);
  for (int total : {0, 100, 100000}) {
    SCOPED_TRACE(total);
    const std::vector<MipSolution> apart = Glpk().SolveMips(model.program, tasks, total);
    const std::vector<MipSolution> inTurn =
        Glpk().MipSolver::SolveMips(model.program, tasks, total);
    ASSERT_EQ(apart.size(), inTurn.size());
    int spent = 0;
    for (std::size_t k = 0; k < apart.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(apart[k].found, inTurn[k].found);
      EXPECT_EQ(apart[k].provenOptimal, inTurn[k].provenOptimal);
      EXPECT_EQ(apart[k].outOfNodes, inTurn[k].outOfNodes);
      EXPECT_EQ(apart[k].nodes, inTurn[k].nodes);
      EXPECT_EQ(apart[k].objective, inTurn[k].objective);
      EXPECT_EQ(apart[k].bound, inTurn[k].bound);
      EXPECT_EQ(apart[k].values, inTurn[k].values);
      EXPECT_LE(apart[k].nodes, 40);
      spent += apart[k].nodes;
    }
    EXPECT_LE(spent, total);
  }
}

}  // namespace
}  // namespace dietix
