#include "commands/ration/ration_view.h"

#include <algorithm>

#include "dialogs/ration_line.h"
#include "nutrients/number_format.h"
#include "platform/cp866.h"
#include "tui/list_navigation.h"

namespace dietix {

using namespace tui;

namespace {

// The bar never grows past 100 %: a product edited in the database after it was added can
// make its share of the (unchanged) total larger than the total itself.
constexpr long double kLargestBarShare = 100;

void RationPanelWindow(TextScreen& s) {
  s.Window(2, 4, 32, 23);
  s.SetColors(kWhite, kLightGray);
}

void DrawLine(ProgramState& state, const ListPosition& p, int line) {
  TextScreen& s = state.Console.Screen();
  s.SetColors(kWhite, line == p.line ? kRed : kLightGray);
  RationLine(s, state.Ration, state.Table, line, p.visible, p.LastShown());
  s.SetColors(kWhite, kLightGray);
}

// One nutrient's share of the current item k.
void ShareLine(ProgramState& state, int k, int colour, NutrientIndex i) {
  TextScreen& s = state.Console.Screen();
  const long double contribution = ItemContribution(state.Ration, state.Table, k, i);
  const long double total = state.Ration.totals[static_cast<std::size_t>(i)].Value();
  // The contribution as a percentage of the total; 0 against an empty total.
  long double share = 0;
  if (contribution != 0 && total != 0) {
    share = contribution / total * 100;
  }
  s.SetColors(colour, kBlue);
  s.GotoXY(10, i == 1 ? 3 : 3 * (i - 1));
  std::string text = NutrientName(i) + ": " + FormatFixed(contribution, 4, 1) + " ";
  text += i == 1 ? "ККал"_cp : "г"_cp;
  s.Write(text);
  s.Write("\r\n   ");
  s.Write(ShareBar(share) + "   " + FormatFixed(share, 3, 1) + "%");
}

void DrawSharePanel(ProgramState& state, int k) {
  TextScreen& s = state.Console.Screen();
  s.Window(34, 7, 77, 22);
  s.SetColors(kWhite, kBlack);
  s.ClearScreen();
  s.FullScreenWindow();
  s.SetColors(kWhite, kBlue);
  s.DrawPanel(32, 6, 75, 21, "Просмотр рациона"_cp);
  s.Window(33, 7, 74, 20);
  s.ClearScreen();
  s.Write(" Доля продукта в рационе составляет :"_cp);
  ShareLine(state, k, kYellow, 1);
  ShareLine(state, k, kLightMagenta, 3);
  ShareLine(state, k, kLightBlue, 4);
  ShareLine(state, k, kLightGreen, 5);
  RationPanelWindow(s);
}

void DrawView(ProgramState& state, const ListPosition& p) {
  RationPanelWindow(state.Console.Screen());
  for (int line = 1; line <= p.visible; ++line) {
    DrawLine(state, p, line);
  }
  DrawSharePanel(state, p.Current());
}

}  // namespace

std::string ShareBar(long double share) {
  std::int64_t n = RoundToInteger(std::min(share, kLargestBarShare) / 2);
  std::string bar;
  if (n == 0) {
    bar += "│"_cp;
  }
  while (n > 1) {
    bar += "█"_cp;
    n -= 2;
  }
  if (n == 1) {
    bar += "▌"_cp;
  }
  return bar;
}

RedrawLevel RationView(ProgramState& state, int currentItem) {
  const Ration& ration = state.Ration;
  if (ration.itemCount == 0) {
    return NoRedraw;
  }
  ListPosition p = ListPosition::Start(1, ration.itemCount);
  p.top = ration.itemCount - p.visible + 1;
  p.line = std::clamp(currentItem - p.top + 1, 1, p.visible);
  DrawView(state, p);

  Console& console = state.Console;
  for (;;) {
    const InputEvent event = console.WaitInput();
    if (event.escape) {
      return FullRedraw;
    }
    std::uint8_t key = event.key;
    if (event.clicked) {
      if (event.buttons != 1 || event.column < 1 || event.column > 31 || event.row < 2 ||
          event.row > 23) {
        continue;
      }
      const int line = event.row - 2;
      if (line == 0) {
        key = kKeyPgUp;
      } else if (line == 21) {
        key = kKeyPgDn;
      } else if (line <= p.visible) {
        p.line = line;
        DrawView(state, p);
        continue;
      } else {
        continue;
      }
    }
    if (IsNavigationKey(key)) {
      ListNavigation(p, key);
      DrawView(state, p);
    } else if (key == kKeyDel) {  // also the letter "S", which has the same code
      RemoveItem(state.Ration, state.Table, p.Current());
      return FullRedraw;
    }
  }
}

}  // namespace dietix
