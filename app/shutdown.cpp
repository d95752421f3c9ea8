#include "app/shutdown.h"

#include "app/settings_block.h"
#include "commands/ration/ration_files.h"
#include "platform/cp866.h"

namespace dietix {
namespace {

using namespace tui;

// A failed write at exit cannot be retried from here; the user is told what was not saved,
// and, under the database's message, when the ration was saved without its product list.
void ReportExitFailure(ProgramState& state, bool interactive, const std::string& what,
                       const platform::FileStatus& status, bool itemsDropped = false) {
  if (status || !interactive)
    return;
  std::string text = " Не записан "_cp + what + "\r\n " + status.reason;
  if (itemsDropped)
    text += "\r\n Рацион сохранен без списка продуктов"_cp;
  try {
    state.Console.ErrorBox(14, 10, 66, itemsDropped ? 14 : 13, "Ошибка"_cp, text);
  } catch (const TerminalClosed&) {
  }
}

}  // namespace

int ShutDown(ProgramState& state, bool interactive) {
  TextScreen& s = state.Console.Screen();
  s.FullScreenWindow();
  s.SetColors(kWhite, kBlack);
  s.ClearScreen();
  s.SetColors(kLightBlue, kBlack);
  s.DrawPanel(51, 16, 66, 18, "");
  s.GotoXY(53, 17);
  s.Write("Dietix v.2.1");
  s.CursorOn();
  s.NormalCursor();
  s.GotoXY(1, 20);
  state.Console.Flush();

  // Everything is written before anything is reported, so that no write waits for a key.
  const platform::FileStatus database = WriteBackProductTable(state.Services.files, state.Table);
  const platform::FileStatus settings = WriteSettings(state.Services.files, state.Settings);
  const RationWriteOutcome autosave = WriteAutosave(state);
  ReportExitFailure(state, interactive, "файл product.dat"_cp, database,
                    autosave.status && !autosave.itemsKept);
  ReportExitFailure(state, interactive, "блок параметров"_cp, settings);
  ReportExitFailure(state, interactive, "файл autosave.dtx"_cp, autosave.status);
  return 0;
}

}  // namespace dietix
