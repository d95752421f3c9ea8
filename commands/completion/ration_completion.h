// Alt+F7 "Подбор продуктов": the norm as F9 takes it, the choices of what may be added, the
// search for the products and amounts that bring the ration closest to the norm, and the
// proposal, which Enter adds to the ration as F5 adds a product.
#pragma once

#include "completion/propose_completion.h"
#include "state/program_state.h"

namespace dietix {

// ValuesRedraw when the proposal was added to the ration, else NoRedraw. `limits` bound the
// search (the solver library among them, which a test may point elsewhere).
RedrawLevel RationCompletion(ProgramState& state, const CompletionLimits& limits = {});

}  // namespace dietix
