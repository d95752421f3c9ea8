// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/completion_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "nutrients/catalogue.h"

namespace dietix::testing {

CompletionRequest RequestCovering(double covered,
                                  std::initializer_list<std::pair<NutrientIndex, double>> shortOf) {
  CompletionRequest request;
  for (int line = 1; line <= kChartBarCount; ++line) {
    const auto n = static_cast<std::size_t>(ChartNutrient(line));
    request.norm[n] = Real6(100);
    request.totals[n] = Real6(covered);
  }
  // Energy has a norm only where a test names it: a ration at its energy gets nothing.
  request.norm[1] = Real6(0);
  request.totals[kEnergy] = Real6(0);
  for (const auto& [n, percent] : shortOf) {
    request.norm[static_cast<std::size_t>(n)] = Real6(100);
    request.totals[static_cast<std::size_t>(n)] = Real6(percent);
  }
  return request;
}

CompletionCandidate Food(ProductNumber product, long double largest,
                         std::initializer_list<std::pair<NutrientIndex, long double>> content) {
  CompletionCandidate candidate;
  candidate.product = product;
  candidate.largestAmount = largest;
  candidate.group = product;
  for (const auto& [n, value] : content)
    candidate.content[static_cast<std::size_t>(n)] = value;
  return candidate;
}

CompletionRequest VariedRequest(int foods, int productCount, int perGroup) {
  CompletionRequest r = RequestCovering(30, {});
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<long double>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (ProductNumber p = 1; p <= foods; ++p) {
    CompletionCandidate food = Food(p, 100 + next(300), {});
    food.group = 1 + p % 13;
    food.kind = p % 3 == 0 ? 1 + p % 50 : 0;
    for (int line = 1; line <= kChartBarCount; ++line) {
      if (next(3) == 0)
        food.content[static_cast<std::size_t>(ChartNutrient(line))] = next(12);
    }
    r.candidates.push_back(food);
  }
  r.productCount = productCount;
  r.perGroup = perGroup;
  return r;
}

std::vector<int> AllCandidates(const CompletionRequest& request) {
  std::vector<int> all;
  for (std::size_t j = 0; j < request.candidates.size(); ++j)
    all.push_back(static_cast<int>(j));
  return all;
}

GlpkSolver& Glpk() {
  const GlpkLibrary* glpk = LoadGlpk();
  if (glpk == nullptr)
    ADD_FAILURE() << "the GLPK library (" << kGlpkLibraryName << ") is not installed";
  static GlpkSolver solver(*glpk);
  return solver;
}

}  // namespace dietix::testing
