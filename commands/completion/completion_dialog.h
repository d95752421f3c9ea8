// The box of Alt+F7 that asks what a completion may add: how many products, from which groups
// (marked like the illness list), and the largest portion of a product of each group.
#pragma once

#include <optional>

#include "completion/completion_candidates.h"
#include "state/program_state.h"

namespace dietix {

// The choices, starting from the defaults; nothing on Esc or a right click. A count or a
// portion out of range, or no group marked, is refused with a message and asked again, so
// that what comes back is whole. The box is closed again.
std::optional<CompletionChoices> AskCompletionChoices(ProgramState& state);

}  // namespace dietix
