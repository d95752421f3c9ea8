// Product entry (F5): a group from the group menu, a product from its list, then the amount.
#pragma once

#include <optional>
#include <string_view>

#include "app/program_state.h"

namespace dietix {

// True when a product was added to the ration.
bool ProductEntry(ProgramState& state);

// The amount prompt for the product in `slot` (also used by the product search): grams, or
// units for a medicine. An amount that is not a number, is 0 or less, or above 9999 is dropped
// without a message. True when the product was added.
bool AmountEntry(ProgramState& state, ProductNumber slot);

// The typed amount as a number: digits with an optional "." and fraction, an optional sign
// and exponent; anything else (a comma, letters, blanks inside) reads as no number.
std::optional<long double> ParseAmount(std::string_view text);

}  // namespace dietix
