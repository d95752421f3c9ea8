// What the user chooses before a completion (how many products, from which groups, how much
// of each at most), with the defaults the dialog offers, and the candidates and request it
// makes of the product table.
#pragma once

#include <array>
#include <vector>

#include "completion/completion_request.h"
#include "products/product_table.h"

namespace dietix {

struct CompletionChoices {
  int productCount = 5;                                // 1..10
  std::array<bool, kGroupCount + 1> groups{};          // index 1..14
  std::array<long double, kGroupCount + 1> largest{};  // grams (units in group 14) per group
};

// Five products from every food group (the medicines not), with a portion that suits the
// group: vegetables, fruit, milk products and drinks larger; meat, fish and bread smaller;
// bulk dry foods, fats and sweets smaller still.
CompletionChoices DefaultCompletionChoices();

// Every product of a chosen group with a portion above 0, its content as the ration's totals
// would count it.
std::vector<CompletionCandidate> CompletionCandidates(const ProductTable& table,
                                                      const CompletionChoices& choices);

CompletionRequest MakeCompletionRequest(const ProductTable& table, const NutrientVector& norm,
                                        const NutrientVector& totals,
                                        const CompletionChoices& choices);

}  // namespace dietix
