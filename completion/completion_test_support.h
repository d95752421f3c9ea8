// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures of the completion tests: a norm of 100 in every nutrient that has a norm line, so
// that a total of x covers x %, and candidates described by their content per 100 g.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "completion/completion_request.h"
#include "completion/glpk_solver.h"

namespace dietix::testing {

// Every line's nutrient but energy has the norm 100 and the totals `covered` (percent); the
// nutrients of `shortOf` (energy among them, which has no norm otherwise) are covered as given
// instead.
CompletionRequest RequestCovering(double covered,
                                  std::initializer_list<std::pair<NutrientIndex, double>> shortOf);

// A food of slot `product` with the given content per 100 g and largest portion, in a group of
// its own (the slot's number) and a kind of its own.
CompletionCandidate Food(ProductNumber product, long double largest,
                         std::initializer_list<std::pair<NutrientIndex, long double>> content);

// `foods` foods of pseudo-random content (the same for the same arguments) in 13 groups, a
// third of them in 50 kinds, for a ration covering 30 % of every line; at most `productCount`
// products, `perGroup` of a group.
CompletionRequest VariedRequest(int foods, int productCount, int perGroup);

// The indices of all the request's candidates.
std::vector<int> AllCandidates(const CompletionRequest& request);

// The GLPK solver of the tests; a test failure when the library is not installed.
GlpkSolver& Glpk();

}  // namespace dietix::testing
