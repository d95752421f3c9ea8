// The completion as a mixed-integer program over a chosen subset of the candidates.
//
// For each chosen candidate j: its amount a_j in [0, largest] (integer for the medicines) and
// a 0/1 choice y_j with a_j <= largest * y_j; at most productCount choices are 1. For each
// line L with a norm: its coverage c_L = before_L + sum of percent_Lj * a_j, and non-negative
// slacks that carry the costs of completion_objective.h: the shortfall s_L >= 100 - c_L (free
// for sodium and cholesterol), the excess over the red band o_L >= c_L - 200, for energy
// e >= c_1 - 100, for sodium and cholesterol h_L >= c_L - 100. Minimised: the weighted slacks
// plus the trifle per gram.
#pragma once

#include <vector>

#include "completion/completion_request.h"
#include "completion/linear_model.h"

namespace dietix {

struct CompletionModel {
  LinearModel program;
  std::vector<int> candidates;     // the request's candidate indices the program holds
  std::vector<int> amountColumns;  // one per held candidate
  std::vector<int> choiceColumns;
};

CompletionModel BuildCompletionModel(const CompletionRequest& request,
                                     const std::vector<int>& candidates);

// Every column's value for the given amounts of the held candidates (the choices set where
// an amount is above 0, the coverage and slacks computed from them): a feasible point of
// the program, fit to start a search from.
std::vector<double> ColumnValues(const CompletionRequest& request, const CompletionModel& model,
                                 const std::vector<double>& amounts);

}  // namespace dietix
