// SPDX-License-Identifier: GPL-3.0-or-later
// A mixed-integer solver as the completion uses it: the linear relaxation of a LinearModel,
// and the program itself by branch and bound, started from a known solution and stopped by a
// count of work, never by the clock, so that the same program always gets the same answer.
#pragma once

#include <functional>
#include <vector>

#include "completion/linear_model.h"

namespace dietix {

struct RelaxationSolution {
  bool solved = false;
  double objective = 0;              // a lower bound of the program's optimum
  std::vector<double> values;        // one per column
  std::vector<double> reducedCosts;  // one per column
};

// How far a search goes: it stops once its best solution is proven within `relativeGap` of
// the optimum, once its bound reaches what `stopBound` asks of its best solution (given its
// column values) or, before it has one, `stopAt`, or after `nodes` nodes of its tree.
// With a `cutoff` it looks only for solutions costing less: what cannot go below it is
// dropped, as if a solution of that cost were known.
struct SearchLimits {
  int nodes = 1000;
  double relativeGap = 0;
  std::function<double(const std::vector<double>&)> stopBound;
  double stopAt = kUnbounded;
  double cutoff = kUnbounded;
};

struct MipSolution {
  bool found = false;          // values hold an integer-feasible solution (below the cutoff)
  bool provenOptimal = false;  // the search went through its whole tree: nothing better exists
  double objective = 0;        // of the solution found
  // Nothing is better than this: the optimum when proven, the cutoff when nothing goes below
  // it, infinity when the program has no solution at all.
  double bound = 0;
  std::vector<double> values;  // one per column
  int nodes = 0;               // of its tree it went through
  bool outOfNodes = false;     // it stopped because its nodes were spent
};

// One of several searches over the same program, which differ only in some columns' bounds.
struct MipTask {
  struct Bounds {
    int column = 0;
    double lower = 0, upper = 0;
  };
  std::vector<Bounds> bounds;  // replacing those of the program's columns
  std::vector<double> start;   // as for SolveMip
  SearchLimits limits;
};

// The program with a task's bounds in place.
LinearModel WithBounds(const LinearModel& model, const std::vector<MipTask::Bounds>& bounds);

class MipSolver {
 public:
  virtual ~MipSolver() = default;
  virtual RelaxationSolution SolveRelaxation(const LinearModel& model) = 0;
  // The relaxation of the program with each set of bounds in place, in their order (one
  // after another here, side by side where a solver can).
  virtual std::vector<RelaxationSolution> SolveRelaxations(
      const LinearModel& model, const std::vector<std::vector<MipTask::Bounds>>& bounds);
  // `start`, when not empty, is a feasible solution (one value per column) that the search
  // takes as its first incumbent.
  virtual MipSolution SolveMip(const LinearModel& model, const std::vector<double>& start,
                               const SearchLimits& limits) = 0;
  // Each task's search, its answer at the task's place: the tasks taken in their order, each
  // going through at most its own nodes and at most those that the tasks before it left of
  // `totalNodes`. The answers depend only on the program and the tasks, never on how the
  // searches are run: one after another here, side by side where a solver can.
  virtual std::vector<MipSolution> SolveMips(const LinearModel& model,
                                             const std::vector<MipTask>& tasks, int totalNodes);
};

}  // namespace dietix
