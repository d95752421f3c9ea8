// SPDX-License-Identifier: GPL-3.0-or-later
// The MipSolver of GLPK: the relaxation by the simplex method, the program by GLPK's branch
// and bound with its cuts, counting the nodes it selects to stop at the limit.
#pragma once

#include <cstddef>
#include <functional>

#include "completion/glpk_library.h"
#include "completion/mip_solver.h"

namespace dietix {

class GlpkSolver : public MipSolver {
 public:
  explicit GlpkSolver(const GlpkLibrary& glpk) : glpk_(glpk) {}
  RelaxationSolution SolveRelaxation(const LinearModel& model) override;
  MipSolution SolveMip(const LinearModel& model, const std::vector<double>& start,
                       const SearchLimits& limits) override;
  // The relaxations side by side, as the searches below.
  std::vector<RelaxationSolution> SolveRelaxations(
      const LinearModel& model, const std::vector<std::vector<MipTask::Bounds>>& bounds) override;
  // The searches side by side, on as many threads as there are processors (at most
  // kMostWorkers), with the answers of MipSolver's one after another.
  std::vector<MipSolution> SolveMips(const LinearModel& model, const std::vector<MipTask>& tasks,
                                     int totalNodes) override;

  static constexpr std::size_t kMostWorkers = 16;

 private:
  // The worker threads worth starting for `jobs` jobs: at most one a processor.
  std::size_t Workers(std::size_t jobs) const;
  // Runs `work` on `workers` threads at once, each freeing GLPK's state of its thread after;
  // on as many as can be started, or on the calling thread when none can.
  void SideBySide(std::size_t workers, const std::function<void()>& work) const;

  const GlpkLibrary& glpk_;
};

}  // namespace dietix
