// The analysis charts on the graphics screen, one screen after another, each left with any
// key or click: in coverage mode (after the norm window) the coverage chart, the ratio screen
// and the energy screen; in energy mode (Alt+F9) the energy screen alone. Reads
// CoveragePercent and the ration's totals and changes nothing.
//
// A terminal that cannot show images gets each screen saved as "chart1.png", "chart2.png" or
// "chart3.png" in the current directory and a line on the text screen naming the file; the
// screens and the keys that leave them stay the same.
#pragma once

#include <string>

#include "app/program_state.h"
#include "platform/framebuffer.h"

namespace dietix {

enum class ChartMode { Coverage, Energy };

// Call only after EnterGraphics has reported the graphics screen ready. The command loop
// redraws the main screen in full afterwards.
void ChartSequence(ProgramState& state, ChartMode mode);

// The file a screen (1 coverage, 2 ratio, 3 energy) is saved in when it cannot be shown.
std::string ChartFileName(int screen);

}  // namespace dietix
