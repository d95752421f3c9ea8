// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/mip_solver.h"

#include <algorithm>

namespace dietix {

LinearModel WithBounds(const LinearModel& model, const std::vector<MipTask::Bounds>& bounds) {
  LinearModel changed = model;
  for (const MipTask::Bounds& b : bounds) {
    LinearModel::Column& column = changed.columns[static_cast<std::size_t>(b.column)];
    column.lower = b.lower;
    column.upper = b.upper;
  }
  return changed;
}

std::vector<RelaxationSolution> MipSolver::SolveRelaxations(
    const LinearModel& model, const std::vector<std::vector<MipTask::Bounds>>& bounds) {
  std::vector<RelaxationSolution> solutions;
  for (const std::vector<MipTask::Bounds>& b : bounds)
    solutions.push_back(SolveRelaxation(WithBounds(model, b)));
  return solutions;
}

std::vector<MipSolution> MipSolver::SolveMips(const LinearModel& model,
                                              const std::vector<MipTask>& tasks, int totalNodes) {
  std::vector<MipSolution> solutions;
  int left = totalNodes;
  for (const MipTask& task : tasks) {
    SearchLimits limits = task.limits;
    limits.nodes = std::max(0, std::min(limits.nodes, left));
    solutions.push_back(SolveMip(WithBounds(model, task.bounds), task.start, limits));
    left -= solutions.back().nodes;
  }
  return solutions;
}

}  // namespace dietix
