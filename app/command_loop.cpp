#include "app/command_loop.h"

#include <algorithm>

#include "app/enter_graphics.h"
#include "app/main_screen.h"
#include "norms/charts.h"
#include "platform/cp866.h"
// Commands (each engineer adds the include of the command being wired here):
#include "norms/illness_list.h"
#include "norms/norm_screen.h"
#include "productdb/database_editor.h"
#include "productdb/product_search.h"
#include "ration/confirm_loss.h"
#include "ration/new_calculation.h"
#include "ration/product_entry.h"
#include "ration/ration_files.h"
#include "ration/ration_view.h"
#include "support/key_help.h"
#include "support/parameters_dialog.h"
#include "support/report_output.h"
#include "support/substance_reference.h"

namespace dietix {

using namespace tui;

Redraw DispatchCommand([[maybe_unused]] ProgramState& state, std::uint8_t key) {
  switch (key) {
    case kKeyF1:  // KeyHelp
      KeyHelp(state);
      return Redraw::None;
    case kKeyF2:  // ParametersDialog
      ParametersDialog(state);
      return Redraw::None;
    case kKeyF3:  // ReadRation, replacing the ration
      return ReadRation(state, false) ? Redraw::Full : Redraw::None;
    case kKeyAltF3:  // ReadRation, adding to the ration
      return ReadRation(state, true) ? Redraw::Full : Redraw::None;
    case kKeyF4:  // SaveRation, only with results
      SaveRation(state);
      return Redraw::None;
    case kKeyF5:  // ProductEntry
      return ProductEntry(state) ? Redraw::Values : Redraw::None;
    case kKeyF6:  // DatabaseEditor
      DatabaseEditor(state);
      return Redraw::None;
    case kKeyF7:  // ProductSearch
      return ProductSearch(state) ? Redraw::Values : Redraw::None;
    case kKeyF8:  // NewCalculation
      return NewCalculation(state) ? Redraw::Full : Redraw::None;
    case kKeyF9:  // NormScreen, then EnterGraphics and the charts in coverage mode
      if (!NormScreen(state))
        return Redraw::None;
      if (EnterGraphics(state))
        ChartSequence(state, ChartMode::Coverage);
      return Redraw::Full;
    case kKeyF10:  // IllnessList
      IllnessList(state);
      return Redraw::None;
    case kKeyAltF1:  // SubstanceReference
      SubstanceReference(state);
      return Redraw::None;
    case kKeyAltF5:  // RationView on the newest item, only with items
      if (state.ration.itemCount == 0)
        return Redraw::None;
      RationView(state, state.ration.itemCount);
      return Redraw::Full;
    case kKeyAltF9:  // EnterGraphics, then the energy chart
      if (EnterGraphics(state))
        ChartSequence(state, ChartMode::Energy);
      return Redraw::Full;
    case kKeyAltP:  // ReportOutput, kind 1
      ReportOutput(state, 1);
      return Redraw::None;
    default:
      return Redraw::None;
  }
}

bool ConfirmExit(ProgramState& state) {
  if (state.settings.AutosaveAtExit)
    return true;
  return ConfirmLoss(state, "Выход"_cp);
}

namespace {

// A left click on the ration list opens the view on the item of that line; on the key bar
// it stands for the function key of the segment. Returns the key, or 0 to ignore the click.
std::uint8_t TranslateClick(ProgramState& state, const InputEvent& event, Redraw& redraw) {
  const int visible = std::min(state.ration.itemCount, 20);
  if (event.row >= 3 && event.row <= 22 && event.column >= 1 && event.column <= 31) {
    const int line = event.row - 2;
    if (line <= visible) {
      const int item = state.ration.itemCount - visible + line;
      RationView(state, item);
      redraw = Redraw::Full;
    }
    return 0;
  }
  if (event.row == 24)
    return KeyBarKeyAt(event.column);
  return 0;
}

}  // namespace

std::uint8_t KeyBarKeyAt(int column) {
  for (int k = 1; k <= 10; ++k) {
    if (kKeyBarBoundaries[static_cast<std::size_t>(k - 1)] >= column) {
      return static_cast<std::uint8_t>(58 + k);
    }
  }
  return 0;
}

void RunCommandLoop(ProgramState& state, Redraw redraw) {
  for (;;) {
    if (redraw == Redraw::Full) {
      DrawFullMainScreen(state);
    } else if (redraw == Redraw::Values) {
      DrawMainScreenValues(state);
    }
    redraw = Redraw::None;
    const InputEvent event = state.console.WaitInput();
    std::uint8_t key = event.key;
    if (event.clicked && !event.escape) {
      if (event.buttons != 1)
        continue;
      key = TranslateClick(state, event, redraw);
      if (key == 0)
        continue;
    }
    if (event.escape || key == kKeyAltX) {
      if (ConfirmExit(state))
        return;
      continue;
    }
    redraw = DispatchCommand(state, key);
  }
}

}  // namespace dietix
