#include "commands/ration/ration_files.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "dialogs/confirm_loss.h"
#include "nutrients/number_format.h"
#include "platform/cp866.h"
#include "platform/program_files.h"
#include "ration/ration_file_format.h"
#include "ration/ration_store.h"
#include "tui/ask_file_name.h"
#include "tui/list_box.h"

namespace dietix {

using namespace tui;

namespace {

constexpr int kShownFileLines = 10;
constexpr int kNameField = 12;

// A failure message in the system's style: the reason from the file layer on its own line.
void ReportFailure(ProgramState& state, const std::string& title, const std::string& what,
                   const std::string& reason) {
  std::string shownReason = reason.substr(0, 36);
  state.Console.ErrorBox(20, 10, 60, 13, title, " " + what + "\r\n " + shownReason);
}

// Writes the product table back when it changed, so that the stamp of "product.dat" matches
// the table in memory. A failure is shown (after box 1 is closed, so that the message box can
// use the slot); the caller then stops.
bool WriteBackBeforeFileCommand(ProgramState& state, const std::string& title) {
  const platform::FileStatus written = WriteBackProductTable(state.Services.files, state.Table);
  if (written) {
    return true;
  }
  state.Console.Screen().CloseBox(1);
  ReportFailure(state, title, "Не записан файл product.dat:"_cp, written.reason);
  return false;
}

std::string NameLine(const std::string& fileName) {
  return "  " + fileName;
}

bool AskOverwrite(ProgramState& state) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  console.ErrorBeep();
  s.CloseBox(1);
  s.OpenBox(25, 9, 53, 13, kWhite, kRed, kDoubleFrame, 1, "Запись в файл"_cp);
  s.Write("  Файл с таким именем уже\n\r существует. Перезаписать?"_cp);
  const bool yes = console.AskYesNo();
  s.CloseBox(1);
  return yes;
}

void ShowNoFiles(ProgramState& state) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  console.ErrorBeep();
  s.OpenBox(28, 11, 51, 14, kYellow, kRed, kDoubleFrame, 1, "Чтение из файла"_cp);
  s.Write(" Не найдено ни одного\n\r  записанного файла"_cp);
  console.WaitInput();
  s.CloseBox(1);
}

// The scrolling list of the files in box 1; the chosen entry, or nothing on escape.
std::optional<std::size_t> ChooseFile(ProgramState& state,
                                      const std::vector<platform::DirectoryEntry>& entries) {
  Console& console = state.Console;
  TextScreen& s = console.Screen();
  const int count = static_cast<int>(entries.size());
  const int h = std::min(count, kShownFileLines);
  const BoxRect box{25, 8, 52, h + 9};
  s.OpenBox(box.x1, box.y1, box.x2, box.y2, kWhite, kBlue, kDoubleFrame, 1, "Чтение из файла"_cp);
  ListStyle style;
  style.frameClick = FrameClick::Steps;
  ListBox list(console, box, ListPosition::Start(0, count - 1, kShownFileLines), style,
               [&s, &entries](int line, int entry, bool highlighted) {
                 s.GotoXY(1, line);
                 s.SetColors(kYellow, highlighted ? kRed : kBlue);
                 s.WriteClearEol(FileListText(entries[static_cast<std::size_t>(entry)]));
               });
  list.DrawAll();
  const std::optional<int> chosen = list.Choose();
  s.CloseBox(1);
  if (!chosen)
    return std::nullopt;
  return static_cast<std::size_t>(*chosen);
}

}  // namespace

namespace {

bool EndsWithDtx(const std::string& name) {
  if (name.size() <= 4) {
    return false;
  }
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".dtx";
}

// The name as the list shows it in its 12-character field. A short name has its "." moved to
// position 9 by blanks before it. A name that does not fit that form (the prompt takes names of
// up to 12 characters with or without a "." and ".dtx" is appended to those without one) shows
// without its ".dtx", cut to the field and padded, so that the line never grows wider than the
// list box and the dates stay in one column.
std::string ShownFileName(const std::string& full) {
  std::string name = full.substr(0, kNameField);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos && dot + 1 < 9) {
    name.insert(dot, 9 - (dot + 1), ' ');
  }
  if (full.size() <= kNameField && name.size() <= kNameField) {
    return name;
  }
  std::string stem = full;
  if (EndsWithDtx(stem)) {
    stem.resize(stem.size() - 4);
  }
  stem.resize(kNameField, ' ');
  return stem;
}

}  // namespace

std::string FileListText(const platform::DirectoryEntry& entry) {
  const std::string name = ShownFileName(entry.name);
  const int day = entry.stamp.date & 31;
  const int month = (entry.stamp.date >> 5) & 15;
  const int year = 1980 + (entry.stamp.date >> 9);
  return " " + name + "  " + FormatFixed(day, 2, 0) + "-" + FormatFixed(month, 2, 0) + "-" +
         FormatWhole(year);
}

RedrawLevel SaveRation(ProgramState& state) {
  if (!state.Ration.ResultsPresent) {
    return NoRedraw;
  }
  const std::string title = "Запись в файл"_cp;
  TextScreen& s = state.Console.Screen();
  for (;;) {
    const std::optional<std::string> typed = AskFileName(state.Console, 1);
    if (!typed) {
      s.CloseBox(1);
      return NoRedraw;
    }
    const std::string fileName = RationFileName(*typed);
    if (platform::IsProgramFile(state.Services.files, fileName)) {
      s.CloseBox(1);
      ReportFailure(state, title, "Не записан файл "_cp + fileName + ":", "Это файл программы"_cp);
      return NoRedraw;
    }
    if (!WriteBackBeforeFileCommand(state, title)) {
      return NoRedraw;
    }
    if (state.Services.files.Exists(fileName) && !AskOverwrite(state)) {
      continue;
    }
    // The old file is replaced only once the new one is whole; no delete comes first.
    const platform::FileStatus written =
        WriteRationFile(state.Services.files, state.Ration, fileName);
    s.CloseBox(1);
    if (!written) {
      ReportFailure(state, title, "Не записан файл "_cp + fileName + ":", written.reason);
      return NoRedraw;
    }
    state.Ration.RationSaved = true;
    return NoRedraw;
  }
  return NoRedraw;
}

RedrawLevel ReadRation(ProgramState& state, bool adding) {
  if (!ConfirmLoss(state, "Чтение файла"_cp)) {
    return NoRedraw;
  }
  const std::vector<platform::DirectoryEntry> entries = RationFileList(state.Services.files);
  if (entries.empty()) {
    ShowNoFiles(state);
    return NoRedraw;
  }
  const std::optional<std::size_t> chosen = ChooseFile(state, entries);
  if (!chosen) {
    return NoRedraw;
  }
  const platform::DirectoryEntry entry = entries[*chosen];
  if (!WriteBackBeforeFileCommand(state, "Чтение из файла"_cp)) {
    return NoRedraw;
  }
  const RationReadResult result =
      ReadRationFile(state.Services.files, state.Table, state.Ration, entry, adding);
  if (result == RationReadResult::Read) {
    return FullRedraw;
  }
  state.Console.FileError(result == RationReadResult::NotFound   ? FileErrorKind::NotFound
                          : result == RationReadResult::NoAccess ? FileErrorKind::NoAccess
                                                                 : FileErrorKind::Damaged,
                          NameLine(entry.name));
  state.Console.Screen().CloseBox(1);
  return NoRedraw;
}

void LoadAutosave(ProgramState& state) {
  ClearRation(state.Ration);
  if (!state.Settings.AutosaveAtExit) {
    return;
  }
  const std::string fileName = RationFileName(kAutosaveName);
  if (!state.Services.files.Exists(fileName)) {
    return;
  }
  const RationReadResult result =
      ReadRationFile(state.Services.files, state.Table, state.Ration, fileName, false);
  if (result == RationReadResult::Damaged) {
    state.Console.FileError(FileErrorKind::Damaged, NameLine(fileName));
    state.Console.Screen().CloseBox(1);
  }
}

RationWriteOutcome WriteAutosave(ProgramState& state) {
  if (!state.Settings.AutosaveAtExit || !state.Ration.ResultsPresent) {
    return {platform::FileStatus::Ok(), true};
  }
  const std::string fileName = RationFileName(kAutosaveName);
  // A table whose write-back failed is not the one on disk that the next start loads.
  if (state.Table.DatabaseChanged) {
    return WriteRationFileForDiskTable(state.Services.files, state.Table, state.Ration, fileName);
  }
  return {WriteRationFile(state.Services.files, state.Ration, fileName), true};
}

}  // namespace dietix
