#include "app/main_screen.h"

#include <algorithm>

#include "dialogs/ration_line.h"
#include "nutrients/number_format.h"
#include "platform/cp866.h"

namespace dietix {
namespace {

using namespace tui;

long double Total(const ProgramState& state, int i) {
  return state.Ration.totals[static_cast<std::size_t>(i)].Value();
}

std::string Amount(const ProgramState& state, int i) {
  return FormatAmount(Total(state, i), NutrientDecimals(i));
}

void DrawPanelWithJoints(TextScreen& s, int y1, int y2, int bg, const std::string& title) {
  s.SetColors(kWhite, bg);
  s.DrawPanel(34, y1, 80, y2, title);
  s.GotoXY(34, y1);
  s.Write("╠"_cp);
  s.GotoXY(80, y1);
  s.Write("╣"_cp);
}

void DrawRationPanel(TextScreen& s) {
  s.SetColors(kWhite, kLightGray);
  s.DrawPanel(1, 3, 33, 24, "РАЦИОН"_cp);
  s.Window(2, 4, 32, 23);
  s.ClearScreen();
  s.FullScreenWindow();
  s.GotoXY(24, 3);
  s.Write("╤"_cp);
  for (int row = 4; row <= 23; ++row) {
    s.GotoXY(24, row);
    s.Write("│"_cp);
  }
  s.GotoXY(24, 24);
  s.Write("╧"_cp);
  s.SetColors(kLightBlue, kLightGray);
  s.GotoXY(5, 24);
  s.Write("ZT&ZT");
  s.SetColors(kLightMagenta, kLightGray);
  s.GotoXY(3, 3);
  s.Write("Вер.2.1"_cp);
}

// Every "F" of the bar is followed by its ordinal, in yellow on red; the rest is yellow on
// blue. The last cell gets its letter without moving the cursor, so the screen cannot scroll.
void DrawKeyBar(TextScreen& s) {
  const std::string bar = "FПомощьFПараметрыFЧтениеFСохранитьFВводFБДFПоискFНовыйFРасчетFБолезн"_cp;
  s.GotoXY(1, 25);
  int ordinal = 0;
  for (const char ch : bar) {
    if (ch == 'F') {
      s.SetColors(kYellow, kRed);
      s.Write("F" + std::to_string(++ordinal));
    } else {
      s.SetColors(kYellow, kBlue);
      s.PutChar(static_cast<std::uint8_t>(ch));
    }
  }
  s.At(80, 25) =
      Cell{static_cast<std::uint8_t>("и"_cp[0]), static_cast<std::uint8_t>(kYellow | kBlue << 4)};
}

void DrawBasicValues(ProgramState& state) {
  TextScreen& s = state.Console.Screen();
  s.Window(35, 4, 79, 8);
  s.SetColors(kLightCyan, kBlue);
  s.ClearScreen();
  s.Write("Общая масса : "_cp + FormatAmount(Total(state, 0), 1) + " г   Вода : "_cp +
          FormatAmount(Total(state, 2), 1) + " г"_cp);
  s.EndLine();
  s.Write("Энергия : "_cp + FormatAmount(Total(state, 1), 1) + " ККал ("_cp +
          FormatAmount(Total(state, 1) * 4.18L, 1) + " КДж)."_cp);
  s.EndLine();
  for (int line = 0; line < 3; ++line) {
    for (const int column : {1, 23}) {
      const int i = (column == 1 ? 3 : 6) + line;
      s.GotoXY(column, 3 + line);
      s.Write(NutrientName(i) + ": " + Amount(state, i) + NutrientUnit(i));
    }
  }
}

void DrawMineralValues(ProgramState& state) {
  TextScreen& s = state.Console.Screen();
  s.Window(35, 10, 79, 14);
  s.SetColors(kLightGreen, kRed);
  s.ClearScreen();
  for (int j = 0; j < 5; ++j) {
    s.Write(NutrientName(9 + j) + ": " + FormatAmount(Total(state, 9 + j), 0) + " мг   "_cp +
            NutrientName(14 + j) + ": " + Amount(state, 14 + j) + NutrientUnit(14 + j));
    if (j < 4)
      s.EndLine();
  }
}

void DrawVitaminValues(ProgramState& state) {
  TextScreen& s = state.Console.Screen();
  s.Window(35, 16, 79, 23);
  s.SetColors(kLightCyan, kGreen);
  s.ClearScreen();
  for (int i = 19; i <= 26; ++i) {
    s.Write(MainScreenLabel(i) + ": " + Amount(state, i) + NutrientUnit(i));
    if (i == 19) {
      const long double h = Total(state, 27);
      s.Write(" Витамин H : "_cp + FormatAmount(h, h < 10000 ? 1 : 0) + " мкг"_cp);
    }
    if (i == 26)
      s.Write(" Витамин PP : "_cp + FormatAmount(Total(state, 28), 2) + " мг"_cp);
    if (i < 26)
      s.EndLine();
  }
}

}  // namespace

void DrawMainScreenValues(ProgramState& state) {
  TextScreen& s = state.Console.Screen();
  const Ration& ration = state.Ration;
  if (ration.itemCount > 0) {
    s.Window(2, 4, 32, 23);
    s.SetColors(kYellow, kLightGray);
    const int visible = std::min(ration.itemCount, 20);
    for (int row = 1; row <= visible; ++row) {
      RationLine(s, ration, state.Table, row, visible, ration.itemCount);
    }
  }
  DrawBasicValues(state);
  DrawMineralValues(state);
  DrawVitaminValues(state);
  s.FullScreenWindow();
}

void DrawFullMainScreen(ProgramState& state) {
  TextScreen& s = state.Console.Screen();
  s.FullScreenWindow();
  s.SetColors(kWhite, kBlack);
  s.CursorOff();
  s.ClearScreen();
  s.GotoXY(45, 1);
  s.Write("СОСТАВ РАЦИОНА"_cp);
  s.SetColors(kWhite, kBlue);
  s.DrawPanel(34, 3, 80, 9, "Основные питательные вещества"_cp);
  DrawPanelWithJoints(s, 9, 15, kRed, ClassTitle(2));
  DrawPanelWithJoints(s, 15, 24, kGreen, ClassTitle(3));
  DrawRationPanel(s);
  DrawKeyBar(s);
  DrawMainScreenValues(state);
}

}  // namespace dietix
