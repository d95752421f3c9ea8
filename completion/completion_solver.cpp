#include "completion/completion_solver.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "completion/completion_model.h"
#include "completion/completion_objective.h"
#include "completion/glpk_solver.h"

namespace dietix {

namespace {

constexpr int kFirstWideStage = 40;

bool AddsSomething(const CompletionRequest& request, const CompletionCandidate& candidate) {
  for (int line = 1; line <= kChartBarCount; ++line) {
    if (PercentPerAmount(candidate, request.norm, line) > 0)
      return true;
  }
  return false;
}

bool SameProduct(const CompletionCandidate& a, const CompletionCandidate& b) {
  return a.content == b.content && a.perUnit == b.perUnit && a.largestAmount == b.largestAmount;
}

// The candidates worth searching: some amount allowed, something to add, and of several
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

// The candidates ordered by their promise in the linear relaxation of the whole program:
// first those it takes (the larger share of their portion first), then the others by the
// cost a whole portion of each would add to it (its reduced cost).
std::vector<int> RankCandidates(const GlpkLibrary& glpk, const CompletionRequest& request,
                                const std::vector<int>& useful, SolveBudget& budget) {
  const CompletionModel model = BuildCompletionModel(request, useful);
  const RelaxationSolution relaxation = SolveRelaxation(glpk, model.program, budget);
  if (!relaxation.solved)
    return useful;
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
  std::stable_sort(keys.begin(), keys.end());
  std::vector<int> ranked;
  for (const auto& key : keys)
    ranked.push_back(std::get<2>(key));
  return ranked;
}

std::vector<int> StageSizes(int productCount, int candidates) {
  std::vector<int> sizes{std::min(productCount, candidates)};
  for (int size = kFirstWideStage; sizes.back() < candidates; size *= 2)
    sizes.push_back(std::min(size, candidates));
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
    amounts[j] = request.candidates[j].perUnit ? std::round(a) : a;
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
    CoverageValues percent;  // per gram (unit)
  };
  std::vector<Taken> taken;
  for (std::size_t j = 0; j < amounts.size(); ++j) {
    if (amounts[j] <= 0)
      continue;
    Taken t{
        j,
        std::floor(amounts[j]),
        std::min(std::ceil(amounts[j]), static_cast<double>(AllowedAmount(request.candidates[j]))),
        {}};
    for (int line = 1; line <= kChartBarCount; ++line)
      t.percent[static_cast<std::size_t>(line)] =
          PercentPerAmount(request.candidates[j], request.norm, line);
    taken.push_back(t);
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
      for (std::size_t line = 1; line <= kChartBarCount; ++line)
        coverage[line] += taken[k].percent[line] * a;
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

}  // namespace

CompletionSearch SearchCompletion(const GlpkLibrary& glpk, const CompletionRequest& request,
                                  SolveBudget& budget) {
  CompletionSearch search;
  std::vector<double> best(request.candidates.size(), 0);
  double bestCost = CompletionCost(request, best);
  const std::vector<int> useful = UsefulCandidates(request);
  search.cost = bestCost;
  if (useful.empty()) {
    search.provenOptimal = true;
    return search;
  }
  const std::vector<int> ranked = RankCandidates(glpk, request, useful, budget);
  const int count = static_cast<int>(ranked.size());
  for (int size : StageSizes(ProductLimit(request), count)) {
    if (budget.SecondsLeft() <= 0)
      break;
    const std::vector<int> held(ranked.begin(), ranked.begin() + size);
    const CompletionModel model = BuildCompletionModel(request, held);
    const MipSolution solution = SolveMip(
        glpk, model.program, ColumnValues(request, model, HeldAmounts(model, best)), budget);
    if (solution.found) {
      std::vector<double> amounts = AmountsFrom(request, model, solution.values);
      const double cost = CompletionCost(request, amounts);
      if (cost < bestCost) {
        best = std::move(amounts);
        bestCost = cost;
      }
    }
    search.provenOptimal = size == count && solution.provenOptimal;
  }
  search.items = Rounded(request, best);
  search.cost = bestCost;
  return search;
}

std::vector<double> AmountsOf(const CompletionRequest& request, const CompletionSearch& search) {
  std::vector<double> amounts(request.candidates.size(), 0);
  for (const ProposedItem& item : search.items) {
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
