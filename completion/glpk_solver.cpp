// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/glpk_solver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/system/processors.h"

namespace dietix {

namespace {

struct ProblemDeleter {
  const GlpkLibrary* glpk;
  void operator()(glp_prob* problem) const { glpk->delete_prob(problem); }
};
using Problem = std::unique_ptr<glp_prob, ProblemDeleter>;

int BoundType(double lower, double upper) {
  const bool hasLower = std::isfinite(lower);
  const bool hasUpper = std::isfinite(upper);
  if (hasLower && hasUpper)
    return lower == upper ? GLP_FX : GLP_DB;
  if (hasLower)
    return GLP_LO;
  return hasUpper ? GLP_UP : GLP_FR;
}

double Finite(double bound) {
  return std::isfinite(bound) ? bound : 0;
}

// GLPK numbers rows and columns from 1, and its arrays start at index 1.
Problem Load(const GlpkLibrary& glpk, const LinearModel& model, bool integer) {
  Problem problem(glpk.create_prob(), ProblemDeleter{&glpk});
  glp_prob* p = problem.get();
  glpk.set_obj_dir(p, GLP_MIN);
  const int rows = static_cast<int>(model.rows.size());
  const int columns = static_cast<int>(model.columns.size());
  if (rows > 0)
    glpk.add_rows(p, rows);
  if (columns > 0)
    glpk.add_cols(p, columns);
  std::vector<int> rowIndex{0};
  std::vector<int> columnIndex{0};
  std::vector<double> coefficient{0};
  for (int r = 0; r < rows; ++r) {
    const LinearModel::Row& row = model.rows[static_cast<std::size_t>(r)];
    glpk.set_row_bnds(p, r + 1, BoundType(row.lower, row.upper), Finite(row.lower),
                      Finite(row.upper));
    for (const auto& [column, value] : row.terms) {
      rowIndex.push_back(r + 1);
      columnIndex.push_back(column + 1);
      coefficient.push_back(value);
    }
  }
  for (int c = 0; c < columns; ++c) {
    const LinearModel::Column& column = model.columns[static_cast<std::size_t>(c)];
    if (integer && column.integer)
      glpk.set_col_kind(p, c + 1, GLP_IV);
    glpk.set_col_bnds(p, c + 1, BoundType(column.lower, column.upper), Finite(column.lower),
                      Finite(column.upper));
    glpk.set_obj_coef(p, c + 1, column.cost);
  }
  glpk.load_matrix(p, static_cast<int>(coefficient.size()) - 1, rowIndex.data(), columnIndex.data(),
                   coefficient.data());
  glpk.scale_prob(p, GLP_SF_AUTO);
  return problem;
}

enum class LinearOutcome { kSolved, kNoSolution, kFailed };

LinearOutcome SolveLinear(const GlpkLibrary& glpk, glp_prob* p) {
  glp_smcp parameters;
  glpk.init_smcp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  if (glpk.simplex(p, &parameters) != 0)
    return LinearOutcome::kFailed;
  switch (glpk.get_status(p)) {
    case GLP_OPT:
      return LinearOutcome::kSolved;
    case GLP_NOFEAS:
      return LinearOutcome::kNoSolution;
    default:
      return LinearOutcome::kFailed;
  }
}

// GLPK has no cutoff of its own, but it drops every node that cannot beat its best solution,
// and it takes a solution offered by a heuristic after checking only that its integer
// columns are whole: a point that costs exactly the cutoff (one slack column carrying it all)
// stands in for the solution at the cutoff. It is told apart afterwards by its values. Should
// GLPK refuse it, the search is slower, never wrong. Empty when the program has no column to
// carry the cost.
std::vector<double> CutoffPlaceholder(const LinearModel& model, double cutoff) {
  for (std::size_t c = 0; c < model.columns.size(); ++c) {
    const LinearModel::Column& column = model.columns[c];
    if (!column.integer && column.cost > 0 && column.lower == 0 && std::isinf(column.upper)) {
      std::vector<double> values(model.columns.size(), 0);
      values[c] = cutoff / column.cost;
      return values;
    }
  }
  return {};
}

struct SearchControl {
  const GlpkLibrary* glpk;
  int nodeLimit = 0;
  const SearchLimits* limits = nullptr;
  double stopBound = kUnbounded;  // for the best solution of `objective`
  double objective = kUnbounded;
  int nodes = 0;
  double bound = 0;
  std::vector<double> start;  // 1-based for GLPK; empty when there is none
  bool startOffered = false;
  bool startIsCutoff = false;  // the start is the cutoff's placeholder
  bool outOfNodes = false;
};

// The bound asked of the best solution so far, asked again whenever that changes; `stopAt`
// while the best is the cutoff's placeholder or there is none.
void UpdateStopBound(SearchControl& control, glp_tree* tree) {
  const GlpkLibrary& glpk = *control.glpk;
  glp_prob* p = glpk.ios_get_prob(tree);
  if (!control.limits->stopBound || glpk.mip_status(p) != GLP_FEAS)
    return;
  const double objective = glpk.mip_obj_val(p);
  if (objective == control.objective)
    return;
  control.objective = objective;
  std::vector<double> values;
  for (int c = 1; c <= glpk.get_num_cols(p); ++c)
    values.push_back(glpk.mip_col_val(p, c));
  if (control.startIsCutoff && std::equal(values.begin(), values.end(), control.start.begin() + 1))
    return;
  control.stopBound = std::min(control.limits->stopAt, control.limits->stopBound(values));
}

// Called by GLPK at every step of the search: offers the start solution at the first chance
// for a heuristic one, keeps the best bound of the open nodes, and ends the search once that
// bound reaches the one asked for or when it would select more nodes than it may.
void OnSearchStep(glp_tree* tree, void* info) {
  auto& control = *static_cast<SearchControl*>(info);
  const GlpkLibrary& glpk = *control.glpk;
  const int reason = glpk.ios_reason(tree);
  if (reason == GLP_IHEUR && !control.startOffered && !control.start.empty()) {
    control.startOffered = true;
    glpk.ios_heur_sol(tree, control.start.data());
  }
  if (reason == GLP_ISELECT) {
    const int best = glpk.ios_best_node(tree);
    if (best != 0)
      control.bound = std::max(control.bound, glpk.ios_node_bound(tree, best));
    UpdateStopBound(control, tree);
    if (control.bound >= control.stopBound) {
      glpk.ios_terminate(tree);
    } else if (control.nodes >= control.nodeLimit) {
      control.outOfNodes = true;
      glpk.ios_terminate(tree);
    } else {
      ++control.nodes;
    }
  }
}

// The search of `problem`, the program `model`, whose relaxation came out as `relaxation`.
MipSolution Search(const GlpkLibrary& glpk, glp_prob* problem, LinearOutcome relaxation,
                   const LinearModel& model, const std::vector<double>& start,
                   const SearchLimits& limits) {
  MipSolution solution;
  switch (relaxation) {
    case LinearOutcome::kSolved:
      break;
    case LinearOutcome::kNoSolution:
      solution.provenOptimal = true;
      solution.bound = kUnbounded;
      return solution;
    case LinearOutcome::kFailed:
      return solution;
  }
  SearchControl control{
      &glpk, limits.nodes, &limits, limits.stopAt, kUnbounded, 0, glpk.get_obj_val(problem),
      {},    false,        false};
  std::vector<double> offered = start;
  if (offered.empty() && std::isfinite(limits.cutoff)) {
    offered = CutoffPlaceholder(model, limits.cutoff);
    control.startIsCutoff = !offered.empty();
  }
  if (!offered.empty()) {
    control.start.push_back(0);
    control.start.insert(control.start.end(), offered.begin(), offered.end());
  }
  glp_iocp parameters;
  glpk.init_iocp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.presolve = GLP_OFF;
  parameters.mip_gap = limits.relativeGap;
  parameters.cb_func = OnSearchStep;
  parameters.cb_info = &control;
  const int outcome = glpk.intopt(problem, &parameters);
  solution.nodes = control.nodes;
  solution.outOfNodes = control.outOfNodes;
  const int status = glpk.mip_status(problem);
  if (status != GLP_OPT && status != GLP_FEAS) {
    // No solution: none at all when the whole tree was gone through.
    solution.provenOptimal = outcome == 0 && status == GLP_NOFEAS;
    solution.bound = solution.provenOptimal ? kUnbounded : control.bound;
    return solution;
  }
  const bool closed = outcome == 0 && status == GLP_OPT;
  solution.provenOptimal = closed;
  std::vector<double> values;
  for (int c = 1; c <= static_cast<int>(model.columns.size()); ++c)
    values.push_back(glpk.mip_col_val(problem, c));
  const double objective = glpk.mip_obj_val(problem);
  solution.bound = closed ? objective : std::min(control.bound, objective);
  // The placeholder, or a solution of the relaxation that was whole before it could be
  // offered, is nothing below the cutoff; when the tree was gone through, there is none.
  if ((control.startIsCutoff && values == offered) || objective >= limits.cutoff)
    return solution;
  solution.found = true;
  solution.objective = objective;
  solution.values = std::move(values);
  return solution;
}

}  // namespace

RelaxationSolution GlpkSolver::SolveRelaxation(const LinearModel& model) {
  // GLPK's own progress report would land on the terminal (its setting is per thread).
  glpk_.term_out(GLP_OFF);
  RelaxationSolution solution;
  const Problem problem = Load(glpk_, model, false);
  if (SolveLinear(glpk_, problem.get()) != LinearOutcome::kSolved)
    return solution;
  solution.solved = true;
  solution.objective = glpk_.get_obj_val(problem.get());
  for (int c = 1; c <= static_cast<int>(model.columns.size()); ++c) {
    solution.values.push_back(glpk_.get_col_prim(problem.get(), c));
    solution.reducedCosts.push_back(glpk_.get_col_dual(problem.get(), c));
  }
  return solution;
}

MipSolution GlpkSolver::SolveMip(const LinearModel& model, const std::vector<double>& start,
                                 const SearchLimits& limits) {
  glpk_.term_out(GLP_OFF);
  const Problem problem = Load(glpk_, model, true);
  // Without the presolver the search runs on the program as given, so that the start
  // solution fits its columns; it then needs the relaxation solved first.
  return Search(glpk_, problem.get(), SolveLinear(glpk_, problem.get()), model, start, limits);
}

std::size_t GlpkSolver::Workers(std::size_t jobs) const {
  const auto processors = static_cast<std::size_t>(platform::ProcessorsAvailable());
  return std::min({jobs, processors, kMostWorkers});
}

void GlpkSolver::SideBySide(std::size_t workers, const std::function<void()>& work) const {
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) {
    try {
      threads.emplace_back([&] {
        work();
        glpk_.free_env();  // GLPK keeps its state per thread
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those started share the work
    }
  }
  if (threads.empty())
    work();
  for (std::thread& thread : threads)
    thread.join();
}

std::vector<RelaxationSolution> GlpkSolver::SolveRelaxations(
    const LinearModel& model, const std::vector<std::vector<MipTask::Bounds>>& bounds) {
  const std::size_t workers = Workers(bounds.size());
  if (workers <= 1)
    return MipSolver::SolveRelaxations(model, bounds);
  std::vector<RelaxationSolution> solutions(bounds.size());
  std::mutex mutex;
  std::size_t next = 0;
  SideBySide(workers, [&] {
    for (;;) {
      std::size_t k = 0;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        if (next == bounds.size())
          return;
        k = next++;
      }
      solutions[k] = SolveRelaxation(WithBounds(model, bounds[k]));
    }
  });
  return solutions;
}

std::vector<MipSolution> GlpkSolver::SolveMips(const LinearModel& model,
                                               const std::vector<MipTask>& tasks, int totalNodes) {
  const std::size_t workers = Workers(tasks.size());
  if (workers <= 1)
    return MipSolver::SolveMips(model, tasks, totalNodes);
  // The answers must be those of the tasks taken one after another, where a task's nodes
  // depend on what those before it spent. A task started before they are all done runs with
  // its own limit; once they are, its answer stands if it ran with the limit it has in
  // fact, or ended on its own within it (then a lower limit changes nothing), and it is run
  // again with that limit otherwise. Each task has its own answer slot. GLPK keeps its state
  // per thread; each worker frees its own.
  struct Slot {
    MipSolution solution;
    int ranWith = 0;  // the node limit it ran with
    bool done = false;
  };
  std::vector<Slot> slots(tasks.size());
  std::mutex mutex;
  std::size_t started = 0;
  std::size_t settled = 0;  // the tasks before it have their answers
  int left = totalNodes;    // of the nodes, after the settled tasks
  auto limitOf = [&](std::size_t k) { return std::max(0, std::min(tasks[k].limits.nodes, left)); };
  auto run = [&](std::size_t k, int nodes) {
    SearchLimits limits = tasks[k].limits;
    limits.nodes = nodes;
    return SolveMip(WithBounds(model, tasks[k].bounds), tasks[k].start, limits);
  };
  // With the lock held; runs a task again without it.
  auto settle = [&](std::unique_lock<std::mutex>& lock) {
    while (settled < tasks.size() && slots[settled].done) {
      Slot& slot = slots[settled];
      const int nodes = limitOf(settled);
      if (slot.ranWith != nodes && (slot.solution.outOfNodes || slot.solution.nodes > nodes)) {
        slot.done = false;
        const std::size_t k = settled;
        lock.unlock();
        MipSolution again = run(k, nodes);
        lock.lock();
        slot = {std::move(again), nodes, true};
        continue;
      }
      left -= slot.solution.nodes;
      ++settled;
    }
  };
  auto work = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      settle(lock);
      if (started == tasks.size())
        break;
      const std::size_t k = started++;
      const int nodes = k == settled ? limitOf(k) : tasks[k].limits.nodes;
      lock.unlock();
      MipSolution solution = run(k, nodes);
      lock.lock();
      slots[k] = {std::move(solution), nodes, true};
    }
  };
  SideBySide(workers, work);
  std::unique_lock<std::mutex> lock(mutex);
  settle(lock);  // what the last workers to finish left unsettled
  std::vector<MipSolution> solutions;
  for (Slot& slot : slots)
    solutions.push_back(std::move(slot.solution));
  return solutions;
}

}  // namespace dietix
