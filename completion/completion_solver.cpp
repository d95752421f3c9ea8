// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/completion_solver.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "completion/completion_model.h"
#include "completion/completion_objective.h"
#include "completion/completion_partition.h"

namespace dietix {

namespace {

constexpr int kWideStage = 40;
constexpr int kPolishNodes = 2000;  // the whole grams of at most ten products
// The search over every candidate, when it holds more than the wide stage, runs in parts
// (completion_partition.h): 2^3 parts on the relaxation's choices, the two of them whose
// relaxations promise most split again into 2^3 each, so at most 22 parts, searched side by
// side.
constexpr int kPartBits = 3;
constexpr double kObjectiveTolerance = 1e-7;
constexpr int kPartsSplitAgain = 2;
constexpr int kPartSplits = 2;

bool AddsSomething(const CompletionRequest& request, const CompletionCandidate& candidate) {
  for (int line = 1; line <= kChartBarCount; ++line) {
    if (!IsLimitLine(line) && PercentPerAmount(candidate, request.norm, line) > 0)
      return true;
  }
  return false;
}

bool SameProduct(const CompletionCandidate& a, const CompletionCandidate& b) {
  return a.content == b.content && a.perUnit == b.perUnit && a.largestAmount == b.largestAmount &&
         a.group == b.group && a.kind == b.kind;
}

// The candidates worth searching: some amount allowed, some need to add to, and of several
// with the same content (a table may hold copies) only the first.
std::vector<int> UsefulCandidates(const CompletionRequest& request) {
  std::vector<int> useful;
  for (std::size_t j = 0; j < request.candidates.size(); ++j) {
    const CompletionCandidate& candidate = request.candidates[j];
    if (AllowedAmount(candidate) < 1 || !AddsSomething(request, candidate))
      continue;
    const bool copy = std::any_of(useful.begin(), useful.end(), [&](int k) {
      return SameProduct(request.candidates[static_cast<std::size_t>(k)], candidate);
    });
    if (!copy)
      useful.push_back(static_cast<int>(j));
  }
  return useful;
}

struct Ranking {
  std::vector<int> candidates;
  double bound = 0;  // the relaxation's optimum: no completion costs less
  bool solved = false;
};

// The candidates ordered by their promise in the linear relaxation of the whole program:
// first those it takes (the larger share of their portion first), then the others by the
// cost a whole portion of each would add to it (its reduced cost). Ties keep the table's
// order.
Ranking RankCandidates(MipSolver& solver, const CompletionRequest& request,
                       const std::vector<int>& useful) {
  const CompletionModel model = BuildCompletionModel(request, useful);
  const RelaxationSolution relaxation = solver.SolveRelaxation(model.program);
  Ranking ranking{useful, 0, relaxation.solved};
  if (!relaxation.solved)
    return ranking;
  ranking.bound = relaxation.objective;
  std::vector<std::tuple<bool, double, int>> keys;
  for (std::size_t k = 0; k < useful.size(); ++k) {
    const auto amount = static_cast<std::size_t>(model.amountColumns[k]);
    const auto choice = static_cast<std::size_t>(model.choiceColumns[k]);
    const bool taken = relaxation.values[amount] > 1e-9;
    const double largest = model.program.columns[amount].upper;
    const double key =
        taken ? -relaxation.values[choice]
              : relaxation.reducedCosts[amount] * largest + relaxation.reducedCosts[choice];
    keys.emplace_back(!taken, key, useful[k]);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  ranking.candidates.clear();
  for (const auto& key : keys)
    ranking.candidates.push_back(std::get<2>(key));
  return ranking;
}

// The sizes of the narrowed stages, each smaller than the whole: the best few and the best 40,
// which between them find most answers; the rest of the work goes to the search over all.
std::vector<int> StageSizes(int productCount, int candidates) {
  std::vector<int> sizes;
  if (productCount < candidates)
    sizes.push_back(productCount);
  if (kWideStage < candidates)
    sizes.push_back(kWideStage);
  return sizes;
}

// The amounts of a solution of the model, cleaned of the solver's tolerances: 0 for the
// candidates not chosen, within the bounds, whole for the medicines.
std::vector<double> AmountsFrom(const CompletionRequest& request, const CompletionModel& model,
                                const std::vector<double>& values) {
  std::vector<double> amounts(request.candidates.size(), 0);
  for (std::size_t k = 0; k < model.candidates.size(); ++k) {
    const auto j = static_cast<std::size_t>(model.candidates[k]);
    if (values[static_cast<std::size_t>(model.choiceColumns[k])] < 0.5)
      continue;
    double a = values[static_cast<std::size_t>(model.amountColumns[k])];
    a = std::clamp(a, 0.0, static_cast<double>(AllowedAmount(request.candidates[j])));
    amounts[j] =
        request.candidates[j].perUnit ||
                model.program.columns[static_cast<std::size_t>(model.amountColumns[k])].integer
            ? std::round(a)
            : a;
  }
  return amounts;
}

std::vector<double> HeldAmounts(const CompletionModel& model, const std::vector<double>& amounts) {
  std::vector<double> held;
  for (int j : model.candidates)
    held.push_back(amounts[static_cast<std::size_t>(j)]);
  return held;
}

// Whole grams, as the user would type them. Each amount goes down or up to a whole number,
// whichever way gives together the lowest cost (a gram of a dense product can move a line
// by several points): every combination for the at most ten amounts is priced. What comes
// to nothing is dropped.
std::vector<ProposedItem> Rounded(const CompletionRequest& request,
                                  const std::vector<double>& amounts) {
  struct Taken {
    std::size_t candidate;
    double down, up;
  };
  std::vector<Taken> taken;
  for (std::size_t j = 0; j < amounts.size(); ++j) {
    if (amounts[j] <= 0)
      continue;
    taken.push_back({j, std::floor(amounts[j]),
                     std::min(std::ceil(amounts[j]),
                              static_cast<double>(AllowedAmount(request.candidates[j])))});
  }
  const CoverageValues before = CoverageBefore(request);
  auto amountOf = [&](std::size_t k, unsigned ups) {
    return (ups >> k) & 1u ? taken[k].up : taken[k].down;
  };
  unsigned best = 0;
  double bestCost = 0;
  for (unsigned ups = 0; ups < (1u << taken.size()); ++ups) {
    CoverageValues coverage = before;
    double amount = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
      const double a = amountOf(k, ups);
      AddToCoverage(coverage, request, request.candidates[taken[k].candidate], a);
      amount += a;
    }
    const double cost = CoverageCost(coverage, amount);
    if (ups == 0 || cost < bestCost) {
      best = ups;
      bestCost = cost;
    }
  }
  std::vector<ProposedItem> items;
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const double a = amountOf(k, best);
    if (a >= 1)
      items.push_back({request.candidates[taken[k].candidate].product, a});
  }
  return items;
}

// The best whole grams over the products the search chose: a small program with the amounts
// integer, which can move an amount the rounding could not (a gram of a dense food moves
// a line by points). Nothing when it finds nothing better than `rounded`.
std::vector<ProposedItem> Polished(MipSolver& solver, const CompletionRequest& request,
                                   const std::vector<ProposedItem>& rounded) {
  const std::vector<double> roundedAmounts = AmountsOf(request, rounded);
  std::vector<int> chosen;
  for (std::size_t j = 0; j < roundedAmounts.size(); ++j) {
    if (roundedAmounts[j] > 0)
      chosen.push_back(static_cast<int>(j));
  }
  if (chosen.empty())
    return {};
  CompletionModel model = BuildCompletionModel(request, chosen);
  for (int column : model.amountColumns)
    model.program.columns[static_cast<std::size_t>(column)].integer = true;
  const MipSolution solution =
      solver.SolveMip(model.program, ColumnValues(model, HeldAmounts(model, roundedAmounts)),
                      {kPolishNodes, 0, {}});
  if (!solution.found)
    return {};
  const std::vector<double> amounts = AmountsFrom(request, model, solution.values);
  if (CompletionCost(request, amounts) >= CompletionCost(request, roundedAmounts))
    return {};
  std::vector<ProposedItem> items;
  for (std::size_t j = 0; j < amounts.size(); ++j) {
    if (amounts[j] >= 1)
      items.push_back({request.candidates[j].product, std::round(amounts[j])});
  }
  return items;
}

// The proposal a solution gives: its amounts rounded to whole grams, then polished.
std::vector<ProposedItem> Answer(MipSolver& solver, const CompletionRequest& request,
                                 const std::vector<double>& amounts) {
  std::vector<ProposedItem> items = Rounded(request, amounts);
  if (std::vector<ProposedItem> polished = Polished(solver, request, items); !polished.empty())
    items = std::move(polished);
  return items;
}

double RoundedCost(const CompletionRequest& request, const std::vector<double>& amounts) {
  return CompletionCost(request, AmountsOf(request, Rounded(request, amounts)));
}

// The search over the program of every candidate, from the best solution so far (`best`,
// one amount per candidate, costing `bestCost`). A program larger than the wide stage is
// searched in parts: the part holding `best` starts from it, every other part looks only for
// solutions cheaper than it; each may stop once its bound is within the gap of the cheaper
// of `best` and its own best in whole grams, so that all of them together prove the answer
// within the gap. The nodes are shared out in the parts' order, each part having at most
// half of them.
std::vector<MipSolution> SearchEveryCandidate(MipSolver& solver, const CompletionRequest& request,
                                              const CompletionModel& model,
                                              const std::vector<double>& best, double bestCost,
                                              const SearchWork& work) {
  SearchLimits limits;
  limits.nodes = work.finalNodes;
  // The answer is the best solution rounded to whole grams: the search may stop once the
  // rounded one is proven within the allowed gap. (Its polishing can only make it cheaper,
  // and so closer.)
  limits.stopBound = [&](const std::vector<double>& values) {
    return (1 - work.relativeGap) * RoundedCost(request, AmountsFrom(request, model, values));
  };
  const std::vector<double> start = ColumnValues(model, HeldAmounts(model, best));
  if (static_cast<int>(model.candidates.size()) <= kWideStage)
    return {solver.SolveMip(model.program, start, limits)};
  limits.nodes = work.finalNodes / 2;
  limits.stopAt = (1 - work.relativeGap) * RoundedCost(request, best);
  std::vector<MipTask> tasks;
  for (ProgramPart& part :
       PartitionProgram(solver, model, start, kPartBits, kPartsSplitAgain, kPartSplits)) {
    MipTask task{std::move(part.bounds), {}, limits};
    if (part.holdsBest)
      task.start = start;
    else
      task.limits.cutoff = bestCost;
    tasks.push_back(std::move(task));
  }
  return solver.SolveMips(model.program, tasks, work.finalNodes);
}

double GapPercent(double cost, double bound) {
  if (cost <= 0)
    return 0;
  return std::max(0.0, 100 * (cost - bound) / cost);
}

}  // namespace

CompletionSearch SearchCompletion(MipSolver& solver, const CompletionRequest& request,
                                  const SearchWork& work) {
  CompletionSearch search;
  std::vector<double> best(request.candidates.size(), 0);
  double bestCost = CompletionCost(request, best);
  search.cost = search.roundedCost = search.bound = bestCost;
  const std::vector<int> useful =
      EnergyCovered(request) ? std::vector<int>{} : UsefulCandidates(request);
  if (useful.empty()) {
    search.provenOptimal = true;
    return search;
  }
  const Ranking ranking = RankCandidates(solver, request, useful);
  double bound = ranking.solved ? std::min(ranking.bound, bestCost) : 0;
  const int count = static_cast<int>(ranking.candidates.size());
  std::vector<int> sizes = StageSizes(ProductLimit(request), count);
  sizes.push_back(count);
  for (int size : sizes) {
    const std::vector<int> held(ranking.candidates.begin(), ranking.candidates.begin() + size);
    const CompletionModel model = BuildCompletionModel(request, held);
    auto take = [&](const MipSolution& solution) {
      if (!solution.found)
        return;
      std::vector<double> amounts = AmountsFrom(request, model, solution.values);
      const double cost = CompletionCost(request, amounts);
      if (cost < bestCost) {
        best = std::move(amounts);
        bestCost = cost;
      }
    };
    if (size < count) {
      SearchLimits limits;
      limits.nodes = work.stageNodes;
      take(solver.SolveMip(model.program, ColumnValues(model, HeldAmounts(model, best)), limits));
      continue;
    }
    // The parts in their order, so that of two equally cheap solutions the same one wins.
    // The best is proven optimal when every part was gone through or holds nothing cheaper
    // (within GLPK's tolerance of objective values, the program's sums and the costs' being
    // computed apart).
    double partsBound = kUnbounded;
    bool closed = true;
    for (const MipSolution& solution :
         SearchEveryCandidate(solver, request, model, best, bestCost, work)) {
      take(solution);
      partsBound = std::min(partsBound, solution.bound);
      closed = closed && solution.provenOptimal;
    }
    search.provenOptimal = closed || partsBound >= bestCost - kObjectiveTolerance * (1 + bestCost);
    bound = std::max(bound, std::min(partsBound, bestCost));
  }
  search.items = Answer(solver, request, best);
  search.cost = bestCost;
  search.roundedCost = CompletionCost(request, AmountsOf(request, search.items));
  search.bound = bound;
  if (!search.provenOptimal) {
    search.gapPercent = GapPercent(search.roundedCost, bound);
    search.provenOptimal = search.gapPercent <= 1e-9;
  }
  return search;
}

std::vector<double> AmountsOf(const CompletionRequest& request,
                              const std::vector<ProposedItem>& items) {
  std::vector<double> amounts(request.candidates.size(), 0);
  for (const ProposedItem& item : items) {
    for (std::size_t j = 0; j < request.candidates.size(); ++j) {
      if (request.candidates[j].product == item.product) {
        amounts[j] = static_cast<double>(item.amount);
        break;
      }
    }
  }
  return amounts;
}

}  // namespace dietix
