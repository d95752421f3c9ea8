// The F9 command: asks the profile unless it is fixed, computes the norm and shows the window
// "Норма питания" with every nutrient's norm and how far the ration covers it; keeps the
// coverage percentages for the charts.
#pragma once

#include "state/program_state.h"

namespace dietix {

// False when the window was left with Esc or a right click; true when the charts follow.
[[nodiscard]] bool NormScreen(ProgramState& state);

// Writes the norm window's text into the current window (the inside of the box) and stores
// CoveragePercent; the norm must have been computed.
void DrawNormWindow(ProgramState& state);

}  // namespace dietix
