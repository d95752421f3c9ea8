#include "commands/analysis/illness_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "norms/illness_advice.h"
#include "norms/illness_table.h"
#include "platform/cp866.h"
#include "state/derived_state.h"

namespace dietix {

using namespace tui;

namespace {

constexpr int kListRows = 18;
constexpr int kLastTop = kIllnessCount - kListRows + 1;  // 21

// The list window: the cursor keeps CurrentIllness = TopIllness + CursorRow - 1.
class IllnessListWindow {
 public:
  IllnessListWindow(ProgramState& state, const std::vector<std::uint8_t>& file)
      : state_(state), s_(state.Console.Screen()), file_(file) {}

  void Run();

 private:
  enum class Next { Full, Panels, Wait, Leave };

  void DrawFrame();
  void JoinPanels(int row);
  void DrawRow(int row);
  void DrawList();
  void LoadPanels();
  void ListWindow() { s_.Window(4, 3, 29, 20); }
  bool Marked(int illness) const {
    return state_.Settings.IllnessMarks[static_cast<std::size_t>(illness)] != 0;
  }

  Next OnKey(std::uint8_t key);
  Next OnClick(const InputEvent& event);
  Next MoveTo(int row);
  Next Home();
  Next End();
  Next PageDown();
  Next PageUp();
  Next Toggle();

  ProgramState& state_;
  TextScreen& s_;
  const std::vector<std::uint8_t>& file_;
  int current_ = 1;
  int top_ = 1;
  int cursorRow_ = 1;
};

void IllnessListWindow::DrawFrame() {
  s_.OpenBox(3, 2, 30, 21, kWhite, kCyan, kDoubleFrame, 1, "Список болезней"_cp);
  s_.Window(1, 25, 80, 25);
  s_.SetColors(kWhite, kRed);
  s_.ClearScreen();
  s_.Write("   Для учета болезней при расчете отметьте их клавишами \"Ins\" или \"Пробел\""_cp);
  s_.FullScreenWindow();

  s_.SetColors(kWhite, kGreen);
  s_.DrawPanel(32, 1, 75, 10, "Рекомендуется"_cp);
  s_.SetColors(kWhite, kBlue);
  s_.DrawPanel(32, 10, 75, 18, "Не рекомендуется"_cp);
  JoinPanels(10);
  s_.SetColors(kWhite, kMagenta);
  s_.DrawPanel(32, 18, 75, 24, "Запрещается"_cp);
  JoinPanels(18);
  s_.SetColors(kWhite, kBlack);
  s_.Window(76, 3, 77, 24);
  s_.ClearScreen();
  s_.FullScreenWindow();
  s_.SetColors(kWhite, kCyan);
  ListWindow();
}

// The panels share their frame rows: T-pieces where a panel meets the one above.
void IllnessListWindow::JoinPanels(int row) {
  s_.GotoXY(32, row);
  s_.PutChar(0xCC);  // "╠"
  s_.GotoXY(75, row);
  s_.PutChar(0xB9);  // "╣"
}

void IllnessListWindow::DrawRow(int row) {
  const int illness = top_ + row - 1;
  s_.GotoXY(1, row);
  s_.SetColors(Marked(illness) ? kYellow : kWhite, row == cursorRow_ ? kRed : kCyan);
  s_.WriteClearEol(IllnessName(illness));
  s_.SetColors(kWhite, kCyan);
}

void IllnessListWindow::DrawList() {
  for (int row = 1; row <= kListRows; ++row)
    DrawRow(row);
}

void IllnessListWindow::LoadPanels() {
  struct Panel {
    int background, y1, y2;
  };
  constexpr Panel kPanels[3] = {{kGreen, 2, 9}, {kBlue, 11, 17}, {kMagenta, 19, 23}};
  const std::array<std::string, 3> texts = ReadAdviceTexts(file_, current_);
  for (int b = 0; b < 3; ++b) {
    s_.SetColors(kWhite, kPanels[b].background);
    s_.Window(33, kPanels[b].y1, 74, kPanels[b].y2);
    s_.ClearScreen();
    s_.Write(texts[static_cast<std::size_t>(b)]);
  }
  s_.SetColors(kWhite, kCyan);
  ListWindow();
}

IllnessListWindow::Next IllnessListWindow::MoveTo(int row) {
  cursorRow_ = row;
  current_ = top_ + row - 1;
  return Next::Full;
}

IllnessListWindow::Next IllnessListWindow::Home() {
  current_ = top_ = cursorRow_ = 1;
  return Next::Full;
}

IllnessListWindow::Next IllnessListWindow::End() {
  cursorRow_ = kListRows;
  current_ = kIllnessCount;
  top_ = kLastTop;
  return Next::Full;
}

// Paging puts the cursor on the first row: forwards on the last illness shown, at most the
// one that begins the last page.
IllnessListWindow::Next IllnessListWindow::PageDown() {
  if (current_ > kLastTop - 1)
    return End();
  current_ = std::min(top_ + kListRows - 1, kLastTop);
  top_ = current_;
  cursorRow_ = 1;
  return Next::Full;
}

IllnessListWindow::Next IllnessListWindow::PageUp() {
  if (current_ < kListRows + 1)
    return Home();
  current_ -= kListRows - 1;
  top_ = current_;
  cursorRow_ = 1;
  return Next::Full;
}

IllnessListWindow::Next IllnessListWindow::Toggle() {
  auto& marks = state_.Settings.IllnessMarks;
  auto& mark = marks[static_cast<std::size_t>(current_)];
  mark = mark != 0 ? 0 : 1;
  if (MarksContradict(marks)) {
    state_.Console.ErrorBeep();
    s_.OpenBox(28, 12, 51, 15, kYellow, kRed, kDoubleFrame, 2, "Ошибка"_cp);
    s_.Write("  Противоречие с уже\n\r выбранными болезнями"_cp);
    state_.Console.WaitInput();
    s_.CloseBox(2);
    mark = mark != 0 ? 0 : 1;
  }
  DrawRow(cursorRow_);
  return Next::Wait;
}

IllnessListWindow::Next IllnessListWindow::OnKey(std::uint8_t key) {
  switch (key) {
    case kKeyEnter:
      return Next::Leave;
    case kKeyDown:
      if (cursorRow_ < kListRows) {
        ++cursorRow_;
        ++current_;
        DrawRow(cursorRow_ - 1);
        DrawRow(cursorRow_);
        return Next::Panels;
      }
      if (current_ < kIllnessCount) {
        ++current_;
        ++top_;
        return Next::Full;
      }
      return Next::Wait;
    case kKeyUp:
      if (cursorRow_ > 1) {
        --cursorRow_;
        --current_;
        DrawRow(cursorRow_ + 1);
        DrawRow(cursorRow_);
        return Next::Panels;
      }
      if (current_ > 1) {
        --current_;
        --top_;
        return Next::Full;
      }
      return Next::Wait;
    case kKeyHome:
      return Home();
    case kKeyEnd:
      return End();
    case kKeyPgDn:
      return PageDown();
    case kKeyPgUp:
      return PageUp();
    case kKeyIns:
    case ' ':
      return Toggle();
    default:
      return Next::Wait;
  }
}

// A left click on the box: its top frame row pages up, its bottom one down, a list row moves
// the cursor there or, on the cursor row, toggles the mark.
IllnessListWindow::Next IllnessListWindow::OnClick(const InputEvent& event) {
  if (event.buttons != 1 || event.column < 3 || event.column > 27 || event.row < 1 ||
      event.row > 20)
    return Next::Wait;
  if (event.row == 1)
    return PageUp();
  if (event.row == 20)
    return PageDown();
  const int row = event.row - 1;
  if (row == cursorRow_)
    return Toggle();
  return MoveTo(row);
}

void IllnessListWindow::Run() {
  DrawFrame();
  Next next = Next::Full;
  for (;;) {
    if (next == Next::Full)
      DrawList();
    if (next == Next::Full || next == Next::Panels)
      LoadPanels();
    s_.SetColors(kWhite, kCyan);
    const InputEvent event = state_.Console.WaitInput();
    if (event.escape)
      break;
    next = event.clicked ? OnClick(event) : OnKey(event.key);
    if (next == Next::Leave)
      break;
  }
  CountMarkedIllnesses(state_);
  s_.CloseBox(1);
}

}  // namespace

RedrawLevel IllnessList(ProgramState& state) {
  const std::string name = "illness.dat";
  const std::string nameLine = "  illness.dat";
  const std::optional<std::vector<std::uint8_t>> file = state.Services.files.ReadFile(name);
  if (!file) {
    state.Console.FileError(FileErrorKind::NotFound, nameLine);
    state.Console.Screen().CloseBox(1);
    return NoRedraw;
  }
  if (!IsIllnessFileSizeValid(*file)) {
    state.Console.FileError(FileErrorKind::Damaged, nameLine);
    state.Console.Screen().CloseBox(1);
    return NoRedraw;
  }
  IllnessListWindow(state, *file).Run();
  return NoRedraw;
}

}  // namespace dietix
