// KeyHelp: the F1 command, the list of the command keys in a box; it returns after one key or
// click with the screen as before.
#pragma once

#include "state/program_state.h"

namespace dietix {

RedrawLevel KeyHelp(tui::Console& console);

}  // namespace dietix
