#include "dialogs/product_list.h"

#include "dialogs/state_report.h"
#include "platform/cp866.h"

namespace dietix {

using namespace tui;

namespace {

// Where the list stands: for F5 right of the middle, for F6 on the left with the card beside.
struct ListPlace {
  int boxX1, boxX2;
  int clickFirstColumn, clickLastColumn;  // 0-based mouse columns of the list lines
  int titleColour;
  const char* title;
};
constexpr ListPlace kEntryPlace{30, 57, 30, 55, kWhite, "Выбор продукта"};
constexpr ListPlace kDatabasePlace{2, 29, 2, 28, kLightRed, "Работа с БД"};

// Mouse cells of the card of the editor: a click there acts as Enter.
constexpr int kCardFirstColumn = 32, kCardLastColumn = 73, kCardRowsBelow = 22;

class ListScreen {
 public:
  ListScreen(ProgramState& state, const ListPlace& place)
      : state_(state), s_(state.Console.Screen()), place_(place) {}

  void Open(ProductListHooks* hooks, int group) {
    s_.OpenBox(place_.boxX1, 2, place_.boxX2, 23, place_.titleColour, kBlue, kDoubleFrame, 1,
               ToCp866(place_.title));
    if (hooks != nullptr) {
      hooks->ListOpened(group);
    }
    RestoreWindow();
  }
  void RestoreWindow() {
    s_.Window(place_.boxX1 + 1, 3, place_.boxX2 - 1, 22);
    s_.SetColors(kWhite, kBlue);
  }
  void DrawLine(const ListPosition& p, int line) {
    s_.GotoXY(1, line);
    s_.SetColors(kWhite, line == p.line ? kRed : kBlue);
    s_.WriteClearEol(state_.Table.ProductAt(p.top + line - 1).Name());
    s_.SetColors(kWhite, kBlue);
  }
  void DrawAll(const ListPosition& p) {
    for (int line = 1; line <= p.visible; ++line) {
      DrawLine(p, line);
    }
  }

 private:
  ProgramState& state_;
  TextScreen& s_;
  const ListPlace& place_;
};

}  // namespace

std::optional<ListPosition> GroupRange(const ProductTable& table, int group) {
  int first = 0;
  for (int slot = 1; slot <= table.Count(); ++slot) {
    if (table.ProductAt(slot).Group() == group) {
      first = slot;
      break;
    }
  }
  if (first == 0) {
    return std::nullopt;
  }
  int last = first;
  while (last < table.Count() && table.ProductAt(last + 1).Group() == group) {
    ++last;
  }
  return ListPosition::Start(first, last);
}

ProductListResult ProductList(ProgramState& state, int group, ProductListHooks* hooks) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  const bool databaseMode = hooks != nullptr;
  const ListPlace& place = databaseMode ? kDatabasePlace : kEntryPlace;
  ListScreen list(state, place);

  for (;;) {  // once per opening of the list
    list.Open(hooks, group);
    const std::optional<ListPosition> range = GroupRange(state.Table, group);
    if (!range) {
      s.Write(" Данных по группе нет"_cp);
      const InputEvent event = console.WaitInput();
      const bool insert = databaseMode && !event.escape && !event.clicked && event.key == kKeyIns;
      if (insert && hooks->InsertIntoEmpty(group) == ListAction::Reopen) {
        s.CloseBox(1);
        continue;
      }
      s.CloseBox(1);
      return {ProductListEnd::Closed, 0};
    }

    ListPosition p = *range;
    auto changed = [&] {
      if (hooks != nullptr) {
        hooks->CurrentChanged(p);
        list.RestoreWindow();
      }
    };
    auto move = [&](std::uint8_t key) {
      const int oldLine = p.line;
      if (ListNavigation(p, key)) {
        list.DrawAll(p);
      } else if (p.line != oldLine) {
        list.DrawLine(p, oldLine);
        list.DrawLine(p, p.line);
      }
      changed();
    };
    list.DrawAll(p);
    changed();

    // Runs an editor command; returns true when the list is to be reopened (`reopen`) or left.
    bool reopen = false;
    auto act = [&](ListAction action) {
      list.RestoreWindow();
      switch (action) {
        case ListAction::Stay:
          return false;
        case ListAction::Redraw:
          list.DrawAll(p);
          changed();
          return false;
        case ListAction::Reopen:
          reopen = true;
          return true;
        case ListAction::Close:
          return true;
      }
      return false;
    };

    bool leave = false;
    while (!leave) {
      const InputEvent event = console.WaitInput();
      if (event.escape) {
        s.CloseBox(1);
        return {ProductListEnd::BackToGroups, 0};
      }
      std::uint8_t key = event.key;
      if (event.clicked) {
        if (event.buttons != 1) {
          continue;
        }
        key = 0;
        if (databaseMode && event.column >= kCardFirstColumn && event.column <= kCardLastColumn &&
            event.row < kCardRowsBelow) {
          key = kKeyEnter;
        } else if (event.row >= 1 && event.row <= 22 && event.column >= place.clickFirstColumn &&
                   event.column <= place.clickLastColumn) {
          const int line = event.row - 1;
          if (line == 0) {
            key = kKeyPgUp;
          } else if (line == 21 || line > p.visible) {
            key = kKeyPgDn;
          } else if (line == p.line) {
            key = kKeyEnter;
          } else {
            const int oldLine = p.line;
            p.line = line;
            list.DrawLine(p, oldLine);
            list.DrawLine(p, p.line);
            changed();
          }
        }
        if (key == 0) {
          continue;
        }
      }
      if (IsNavigationKey(key)) {
        move(key);
      } else if (key == kKeyEnter) {
        if (!databaseMode) {
          s.CloseBox(1);
          return {ProductListEnd::Chosen, p.Current()};
        }
        leave = act(hooks->Enter(p));
      } else if (key == kKeyAltP) {
        const ProductRecord record = state.Table.ProductAt(p.Current());
        ReportOutput(state, ReportKind::Product, &record);
        list.RestoreWindow();
      } else if (databaseMode && key == kKeyIns) {
        leave = act(hooks->Insert(p));
      } else if (databaseMode && key == kKeyDel) {
        leave = act(hooks->Delete(p));
      }
    }
    s.CloseBox(1);
    if (!reopen) {
      return {ProductListEnd::Closed, 0};
    }
  }
}

}  // namespace dietix
