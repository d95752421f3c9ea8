// SPDX-License-Identifier: GPL-3.0-or-later
// The completion's program split into parts to be searched side by side. Each part is the
// program with some choices fixed; together the parts hold each of its solutions exactly
// once. The first split fixes, every way, the `bits` choices that the relaxation takes most
// fractionally; each further split, up to `splits` in all, does the same to the
// `splitAgain` parts whose relaxations promise most (the lowest optimum), on their own
// relaxations, since the search has most to do there; the parts of the latest split come
// first. Ways that the fixed choices alone rule out (more chosen than a row allows) are
// left out.
#pragma once

#include <vector>

#include "completion/completion_model.h"
#include "completion/mip_solver.h"

namespace dietix {

struct ProgramPart {
  std::vector<MipTask::Bounds> bounds;  // the fixed choices, and amount 0 for those left out
  bool holdsBest = false;               // the best solution known is one of its solutions
};

// `best` holds a value for each column of the model's program; the part holding it is marked.
std::vector<ProgramPart> PartitionProgram(MipSolver& solver, const CompletionModel& model,
                                          const std::vector<double>& best, int bits, int splitAgain,
                                          int splits);

// Whether every row can still be met with each column within its bounds.
bool RowsCanHold(const LinearModel& program);

}  // namespace dietix
