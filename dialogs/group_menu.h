// The menu of the 14 product groups that opens product entry (F5) and the database editor
// (F6). It always opens with group 1 highlighted.
#pragma once

#include <optional>

#include "state/program_state.h"

namespace dietix {

// The chosen group (box 1 closed again), or nothing on Esc or a right click. `databaseMode`
// gives the box the editor's light red frame.
[[nodiscard]] std::optional<int> GroupMenu(ProgramState& state, bool databaseMode);

}  // namespace dietix
