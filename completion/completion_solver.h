// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the completion with a mixed-integer solver, within a fixed amount of work.
//
// The whole program over every candidate is large, but its linear relaxation is solved in
// milliseconds and tells which candidates matter: those it uses, then the rest by how little
// they would cost it. The search first solves the exact program over the best few candidates
// (as many as may be proposed), then over the best 40, each starting from the best solution
// so far and stopped after a number of nodes; last over every candidate, until its answer,
// rounded to whole grams, is proven within the allowed gap of the optimum or its nodes are
// spent. That last search runs in parts (completion_partition.h) searched side by side, the
// nodes shared out among them in their order. Nothing in it looks at the clock, and no part's
// answer depends on how many processors there are or which finishes first: the same request
// always gets the same answer, on any machine and under any load. The best solution is the
// answer, rounded to whole grams (whole units for the medicines), with how far from the
// optimum it is proven to be.
#pragma once

#include <vector>

#include "completion/completion_request.h"
#include "completion/mip_solver.h"

namespace dietix {

// The work a search may do: the nodes of each narrowed stage and of the last one over every
// candidate (in all its parts together), and the gap of the answer in whole grams at which
// the last one may stop.
struct SearchWork {
  int stageNodes = 200;
  int finalNodes = 6000;
  double relativeGap = 0.01;
};

struct CompletionSearch {
  std::vector<ProposedItem> items;  // in the order of the request's candidates
  bool provenOptimal = false;
  // The cost of the answer (completion_objective.h) is at most this many percent above the
  // optimum's; 0 when proven optimal.
  double gapPercent = 0;
  // The cost (completion_objective.h) of the best solution found, before its amounts were
  // rounded to whole grams, and of the answer.
  double cost = 0;
  double roundedCost = 0;
  double bound = 0;  // no completion costs less
};

CompletionSearch SearchCompletion(MipSolver& solver, const CompletionRequest& request,
                                  const SearchWork& work = {});

// The amounts of a search, one per candidate of the request (0 for those not taken).
std::vector<double> AmountsOf(const CompletionRequest& request,
                              const std::vector<ProposedItem>& items);

}  // namespace dietix
