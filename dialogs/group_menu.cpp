#include "dialogs/group_menu.h"

#include "platform/cp866.h"
#include "tui/list_box.h"

namespace dietix {

using namespace tui;

namespace {

constexpr BoxRect kMenuBox{30, 4, 58, 19};

}  // namespace

std::optional<int> GroupMenu(ProgramState& state, bool databaseMode) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  s.OpenBox(kMenuBox.x1, kMenuBox.y1, kMenuBox.x2, kMenuBox.y2, databaseMode ? kLightRed : kWhite,
            kBlue, kDoubleFrame, 1, "Выберите группу"_cp);
  ListStyle style;
  style.wrap = true;
  ListBox menu(console, kMenuBox, ListPosition::Start(1, kGroupCount), style,
               [&s](int line, int group, bool highlighted) {
                 s.GotoXY(2, line);
                 s.SetColors(kYellow, highlighted ? kRed : kBlue);
                 s.WriteClearEol(GroupName(group));
               });
  menu.DrawAll();
  const std::optional<int> group = menu.Choose();
  s.CloseBox(1);
  return group;
}

}  // namespace dietix
