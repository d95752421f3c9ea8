// The search for the completion with a mixed-integer solver (GLPK), within a time budget.
//
// The whole program over every candidate is too large to search through in a second, but its
// linear relaxation is solved in milliseconds and tells which candidates matter: those it
// uses, then the rest by how little they would cost it. The solver then solves the exact
// program over the best few candidates (as many as may be proposed), the best 40, 80, 160 and
// so on up to all of them, each search starting from the best solution so far, until one
// over all candidates is proven optimal or the budget runs out. The best solution found is
// the answer, rounded to whole grams (whole units for the medicines).
#pragma once

#include <vector>

#include "completion/completion_request.h"
#include "completion/glpk_library.h"
#include "completion/solve_budget.h"

namespace dietix {

struct CompletionSearch {
  std::vector<ProposedItem> items;  // in the order of the request's candidates
  bool provenOptimal = false;
  // The cost (completion_objective.h) of the best solution found, before its amounts were
  // rounded to whole grams.
  double cost = 0;
};

CompletionSearch SearchCompletion(const GlpkLibrary& glpk, const CompletionRequest& request,
                                  SolveBudget& budget);

// The amounts of a search, one per candidate of the request (0 for those not taken).
std::vector<double> AmountsOf(const CompletionRequest& request, const CompletionSearch& search);

}  // namespace dietix
