#include "completion/completion_candidates.h"

#include "ration/ration.h"

namespace dietix {

CompletionChoices DefaultCompletionChoices() {
  CompletionChoices choices;
  // Groups 1..14: vegetables, fruit, berries and mushrooms, fats, bulk dry foods, bread,
  // sweets, milk products, meat, fish, tins and concentrates, drinks, ready dishes, medicines.
  choices.largest = {0, 300, 300, 200, 30, 100, 150, 50, 300, 150, 150, 150, 400, 300, 1};
  for (int g = 1; g <= kGroupCount; ++g)
    choices.groups[static_cast<std::size_t>(g)] = !IsPerUnitGroup(g);
  return choices;
}

std::vector<CompletionCandidate> CompletionCandidates(const ProductTable& table,
                                                      const CompletionChoices& choices) {
  std::vector<CompletionCandidate> candidates;
  for (ProductNumber p = 1; p <= table.Count(); ++p) {
    const ProductRecord& record = table.ProductAt(p);
    const int g = record.Group();
    if (g < 1 || g > kGroupCount || !choices.groups[static_cast<std::size_t>(g)])
      continue;
    const long double largest = choices.largest[static_cast<std::size_t>(g)];
    if (largest <= 0)
      continue;
    CompletionCandidate candidate;
    candidate.product = p;
    candidate.perUnit = IsPerUnitGroup(g);
    candidate.largestAmount = largest;
    const EffectiveValues values = EffectiveContent(table, record, p);
    for (NutrientIndex i = 1; i <= kNutrientCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      candidate.content[k] = values[k] / NutrientDivisor(i);
    }
    candidates.push_back(candidate);
  }
  return candidates;
}

CompletionRequest MakeCompletionRequest(const ProductTable& table, const NutrientVector& norm,
                                        const NutrientVector& totals,
                                        const CompletionChoices& choices) {
  CompletionRequest request;
  request.norm = norm;
  request.totals = totals;
  request.productCount = choices.productCount;
  request.candidates = CompletionCandidates(table, choices);
  return request;
}

}  // namespace dietix
