// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/cbc_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace dietix {

namespace {

struct ModelDeleter {
  const CbcLibrary* cbc;
  void operator()(Cbc_Model* model) const { cbc->deleteModel(model); }
};
using Model = std::unique_ptr<Cbc_Model, ModelDeleter>;

// CBC takes the matrix column by column and its infinite bounds as DBL_MAX.
double Bound(double value) {
  if (std::isinf(value))
    return value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  return value;
}

Model Load(const CbcLibrary& cbc, const LinearModel& model, bool integer) {
  Model m(cbc.newModel(), ModelDeleter{&cbc});
  const std::size_t columns = model.columns.size();
  std::vector<std::vector<std::pair<int, double>>> byColumn(columns);
  for (std::size_t r = 0; r < model.rows.size(); ++r) {
    for (const auto& [column, value] : model.rows[r].terms)
      byColumn[static_cast<std::size_t>(column)].push_back({static_cast<int>(r), value});
  }
  std::vector<CoinBigIndex> start{0};
  std::vector<int> index;
  std::vector<double> value, lower, upper, cost, rowLower, rowUpper;
  for (std::size_t c = 0; c < columns; ++c) {
    for (const auto& [row, v] : byColumn[c]) {
      index.push_back(row);
      value.push_back(v);
    }
    start.push_back(static_cast<CoinBigIndex>(index.size()));
    lower.push_back(Bound(model.columns[c].lower));
    upper.push_back(Bound(model.columns[c].upper));
    cost.push_back(model.columns[c].cost);
  }
  for (const LinearModel::Row& row : model.rows) {
    rowLower.push_back(Bound(row.lower));
    rowUpper.push_back(Bound(row.upper));
  }
  cbc.loadProblem(m.get(), static_cast<int>(columns), static_cast<int>(model.rows.size()),
                  start.data(), index.data(), value.data(), lower.data(), upper.data(), cost.data(),
                  rowLower.data(), rowUpper.data());
  cbc.setObjSense(m.get(), 1);
  if (integer) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (model.columns[c].integer)
        cbc.setInteger(m.get(), static_cast<int>(c));
    }
  }
  cbc.setLogLevel(m.get(), 0);
  // One thread: the search is the same on every run. Without its cuts and heuristics CBC
  // proved these programs about twice as fast (the stages give it its start).
  cbc.setParameter(m.get(), "threads", "0");
  cbc.setParameter(m.get(), "cuts", "off");
  cbc.setParameter(m.get(), "heuristics", "off");
  return m;
}

}  // namespace

RelaxationSolution CbcSolver::SolveRelaxation(const LinearModel& model) {
  RelaxationSolution solution;
  const Model m = Load(cbc_, model, false);
  if (cbc_.solve(m.get()) != 0 || !cbc_.isProvenOptimal(m.get()))
    return solution;
  solution.solved = true;
  solution.objective = cbc_.getObjValue(m.get());
  const double* values = cbc_.getColSolution(m.get());
  const double* reduced = cbc_.getReducedCost(m.get());
  solution.values.assign(values, values + model.columns.size());
  solution.reducedCosts.assign(reduced, reduced + model.columns.size());
  return solution;
}

MipSolution CbcSolver::SolveMip(const LinearModel& model, const std::vector<double>& start,
                                const SearchLimits& limits) {
  MipSolution solution;
  const Model m = Load(cbc_, model, true);
  if (!start.empty()) {
    std::vector<int> columns;
    std::vector<double> values;
    for (std::size_t c = 0; c < model.columns.size(); ++c) {
      if (start[c] != 0) {
        columns.push_back(static_cast<int>(c));
        values.push_back(start[c]);
      }
    }
    cbc_.setMIPStartI(m.get(), static_cast<int>(columns.size()), columns.data(), values.data());
  }
  cbc_.setMaximumNodes(m.get(), limits.nodes);
  if (std::isfinite(limits.cutoff))
    cbc_.setCutoff(m.get(), limits.cutoff);
  // CBC takes no bound asked of each new best solution: the one asked of the start, as a
  // gap from it, stands for it.
  double gap = limits.relativeGap;
  if (limits.stopBound && !start.empty()) {
    double objective = 0;
    for (std::size_t c = 0; c < model.columns.size(); ++c)
      objective += model.columns[c].cost * start[c];
    if (objective > 0)
      gap = std::max(gap, 1 - limits.stopBound(start) / objective);
  }
  cbc_.setAllowableFractionGap(m.get(), gap);
  cbc_.solve(m.get());
  solution.nodes = std::min(cbc_.getNodeCount(m.get()), limits.nodes);
  const double* best = cbc_.bestSolution(m.get());
  solution.found = best != nullptr;
  if (!solution.found) {
    // Nothing below the cutoff, or no solution at all, when CBC went through its tree.
    solution.provenOptimal = cbc_.isProvenInfeasible(m.get()) != 0;
    solution.bound = solution.provenOptimal ? limits.cutoff : 0;
    solution.outOfNodes = !solution.provenOptimal;
    return solution;
  }
  solution.provenOptimal = cbc_.isProvenOptimal(m.get()) != 0;
  solution.objective = cbc_.getObjValue(m.get());
  solution.bound = std::min(cbc_.getBestPossibleObjValue(m.get()), solution.objective);
  if (solution.provenOptimal && gap > 0 &&
      solution.objective - solution.bound > 1e-9 * std::max(1.0, std::fabs(solution.objective)))
    solution.provenOptimal = false;  // stopped at the allowed gap, not at the optimum
  solution.outOfNodes = !solution.provenOptimal && cbc_.getNodeCount(m.get()) >= limits.nodes;
  solution.values.assign(best, best + model.columns.size());
  return solution;
}

}  // namespace dietix
