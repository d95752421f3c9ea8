#include "dialogs/group_menu.h"

#include "platform/cp866.h"

namespace dietix {

using namespace tui;

namespace {

void DrawGroup(TextScreen& s, int group, int highlighted) {
  s.GotoXY(2, group);
  s.SetColors(kYellow, group == highlighted ? kRed : kBlue);
  s.WriteClearEol(GroupName(group));
}

}  // namespace

std::optional<int> GroupMenu(ProgramState& state, bool databaseMode) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  s.OpenBox(30, 4, 58, 19, databaseMode ? kLightRed : kWhite, kBlue, kDoubleFrame, 1,
            "Выберите группу"_cp);
  int highlighted = 1;
  for (int g = 1; g <= kGroupCount; ++g) {
    DrawGroup(s, g, highlighted);
  }
  auto moveTo = [&](int g) {
    const int old = highlighted;
    highlighted = g;
    DrawGroup(s, old, highlighted);
    DrawGroup(s, highlighted, highlighted);
  };
  for (;;) {
    const InputEvent event = console.WaitInput();
    if (event.escape) {
      s.CloseBox(1);
      return std::nullopt;
    }
    if (event.clicked) {
      if (event.buttons != 1 || event.column < 30 || event.column > 56 || event.row < 4 ||
          event.row > 17) {
        continue;
      }
      const int g = event.row - 3;
      if (g == highlighted) {
        break;
      }
      moveTo(g);
      continue;
    }
    if (event.key == kKeyEnter) {
      break;
    }
    if (event.key == kKeyUp) {
      moveTo(highlighted == 1 ? kGroupCount : highlighted - 1);
    } else if (event.key == kKeyDown) {
      moveTo(highlighted == kGroupCount ? 1 : highlighted + 1);
    }
  }
  s.CloseBox(1);
  return highlighted;
}

}  // namespace dietix
