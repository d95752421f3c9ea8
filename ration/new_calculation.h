// A new calculation (F8): the ration emptied, after the loss question when results are unsaved.
#pragma once

#include "app/program_state.h"

namespace dietix {

// True when the ration was cleared (the main screen is then redrawn in full).
bool NewCalculation(ProgramState& state);

}  // namespace dietix
