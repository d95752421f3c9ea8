// A LinearModel solved by GLPK: its linear relaxation (every column continuous), or the
// mixed-integer program by branch and bound, started from a known solution and stopped when
// the budget runs out, with the best solution found by then.
#pragma once

#include <vector>

#include "completion/glpk_library.h"
#include "completion/linear_model.h"
#include "completion/solve_budget.h"

namespace dietix {

struct RelaxationSolution {
  bool solved = false;
  std::vector<double> values;        // one per column
  std::vector<double> reducedCosts;  // one per column
};

RelaxationSolution SolveRelaxation(const GlpkLibrary& glpk, const LinearModel& model,
                                   SolveBudget& budget);

struct MipSolution {
  bool found = false;          // values hold an integer-feasible solution
  bool provenOptimal = false;  // and nothing better exists
  std::vector<double> values;  // one per column
};

// `start`, when not empty, is a feasible solution (one value per column) that the search
// takes as its first incumbent.
MipSolution SolveMip(const GlpkLibrary& glpk, const LinearModel& model,
                     const std::vector<double>& start, SolveBudget& budget);

}  // namespace dietix
