// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/completion_partition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dietix {

namespace {

// A choice the relaxation takes less than this far from 0 or 1 counts as whole.
constexpr double kWhole = 1e-6;
// Room left to a row's bounds for the rounding of its sums.
constexpr double kRowTolerance = 1e-9;

void Fix(const CompletionModel& model, std::size_t k, bool chosen,
         std::vector<MipTask::Bounds>& bounds) {
  const double value = chosen ? 1 : 0;
  bounds.push_back({model.choiceColumns[k], value, value});
  if (!chosen)
    bounds.push_back({model.amountColumns[k], 0, 0});
}

// At most `count` choices, the ones `relaxation` takes nearest to one half first (ties in
// the program's order); none when there is no relaxation.
std::vector<std::size_t> MostFractional(const CompletionModel& model,
                                        const RelaxationSolution& relaxation, int count) {
  if (!relaxation.solved)
    return {};
  std::vector<std::pair<double, std::size_t>> keys;
  for (std::size_t k = 0; k < model.choiceColumns.size(); ++k) {
    const double y = relaxation.values[static_cast<std::size_t>(model.choiceColumns[k])];
    if (y > kWhole && y < 1 - kWhole)
      keys.emplace_back(std::abs(y - 0.5), k);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (keys.size() > static_cast<std::size_t>(count))
    keys.resize(static_cast<std::size_t>(count));
  std::vector<std::size_t> choices;
  for (const auto& key : keys)
    choices.push_back(key.second);
  return choices;
}

// The part `bounds` split every way on `choices`, without the ways the fixed choices alone
// rule out.
std::vector<std::vector<MipTask::Bounds>> Split(const CompletionModel& model,
                                                const std::vector<MipTask::Bounds>& bounds,
                                                const std::vector<std::size_t>& choices) {
  std::vector<std::vector<MipTask::Bounds>> parts;
  for (unsigned ways = 0; ways < (1u << choices.size()); ++ways) {
    std::vector<MipTask::Bounds> part = bounds;
    for (std::size_t i = 0; i < choices.size(); ++i)
      Fix(model, choices[i], ((ways >> i) & 1u) == 0, part);
    if (RowsCanHold(WithBounds(model.program, part)))
      parts.push_back(std::move(part));
  }
  return parts;
}

bool Holds(const std::vector<MipTask::Bounds>& bounds, const std::vector<double>& values) {
  return std::all_of(bounds.begin(), bounds.end(), [&](const MipTask::Bounds& b) {
    const double v = values[static_cast<std::size_t>(b.column)];
    return v >= b.lower - kWhole && v <= b.upper + kWhole;
  });
}

}  // namespace

bool RowsCanHold(const LinearModel& program) {
  for (const LinearModel::Row& row : program.rows) {
    double least = 0, most = 0;
    for (const auto& [column, coefficient] : row.terms) {
      if (coefficient == 0)
        continue;  // 0 times an infinite bound would be no number
      const LinearModel::Column& c = program.columns[static_cast<std::size_t>(column)];
      const double a = coefficient * c.lower, b = coefficient * c.upper;
      least += std::min(a, b);
      most += std::max(a, b);
    }
    if (least > row.upper + kRowTolerance * (1 + std::abs(row.upper)) ||
        most < row.lower - kRowTolerance * (1 + std::abs(row.lower)))
      return false;
  }
  return true;
}

std::vector<ProgramPart> PartitionProgram(MipSolver& solver, const CompletionModel& model,
                                          const std::vector<double>& best, int bits, int splitAgain,
                                          int splits) {
  struct Part {
    std::vector<MipTask::Bounds> bounds;
    RelaxationSolution relaxation;
  };
  std::vector<Part> parts(1);
  parts[0].relaxation = solver.SolveRelaxation(model.program);
  for (int split = 1; split <= splits; ++split) {
    // The parts to split: the whole at first, then the `splitAgain` whose relaxations promise
    // most (the lowest optimum), where the most work is.
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> order;  // part, its choices
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (std::vector<std::size_t> choices = MostFractional(model, parts[i].relaxation, bits);
          !choices.empty())
        order.emplace_back(i, std::move(choices));
    }
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
      return parts[a.first].relaxation.objective < parts[b.first].relaxation.objective;
    });
    if (order.size() > static_cast<std::size_t>(splitAgain))
      order.resize(static_cast<std::size_t>(splitAgain));
    if (order.empty())
      break;
    std::vector<bool> splitting(parts.size(), false);
    std::vector<std::vector<MipTask::Bounds>> made;
    for (const auto& [i, choices] : order) {
      splitting[i] = true;
      for (std::vector<MipTask::Bounds>& b : Split(model, parts[i].bounds, choices))
        made.push_back(std::move(b));
    }
    // The relaxations only where another split needs them.
    const std::vector<RelaxationSolution> relaxations =
        split < splits ? solver.SolveRelaxations(model.program, made)
                       : std::vector<RelaxationSolution>(made.size());
    std::vector<Part> next;
    for (std::size_t k = 0; k < made.size(); ++k)
      next.push_back({std::move(made[k]), relaxations[k]});
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!splitting[i])
        next.push_back(std::move(parts[i]));
    }
    parts = std::move(next);
  }
  std::vector<ProgramPart> out;
  for (Part& part : parts) {
    const bool holds = Holds(part.bounds, best);
    out.push_back({std::move(part.bounds), holds});
  }
  return out;
}

}  // namespace dietix
