#include "platform/screen_writer.h"

#include <algorithm>
#include <utility>

#include "platform/cp866.h"

namespace dietix::platform {

wchar_t CellGlyph(std::uint8_t ch) {
  static constexpr std::array<char16_t, 32> kLow = {
      u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
      u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
      u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
      u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
  };
  if (ch < 32)
    return static_cast<wchar_t>(kLow[ch]);
  if (ch == 127)
    return L'\u2302';
  return static_cast<wchar_t>(Cp866ToUnicode(ch));
}

wchar_t WideCellFiller(std::uint8_t ch) {
  switch (ch) {
    case 0xC9:
    case 0xCD:
    case 0xC8:
    case 0xCC:
    case 0xCB:
    case 0xCA:
    case 0xCE:
    case 0xD4:
    case 0xD5:
    case 0xC6:
    case 0xD1:
    case 0xCF:
    case 0xD8:
      return L'\u2550';  // double horizontal
    case 0xDA:
    case 0xC4:
    case 0xC0:
    case 0xC3:
    case 0xC2:
    case 0xC1:
    case 0xC5:
    case 0xD6:
    case 0xD3:
    case 0xC7:
    case 0xD2:
    case 0xD0:
    case 0xD7:
      return L'\u2500';  // single horizontal
    default:
      return L' ';
  }
}

int AnsiColour(int vga) {
  return (vga & 0x0A) | ((vga & 1) << 2) | ((vga & 4) >> 2);
}

ScreenWriter::ScreenWriter(TerminalStrings strings) : strings_(std::move(strings)) {
  for (int ch = 0; ch < 256; ++ch) {
    const auto code = static_cast<std::uint8_t>(ch);
    AppendUtf8(glyphs_[code], static_cast<char32_t>(CellGlyph(code)));
    AppendUtf8(fillers_[code], static_cast<char32_t>(WideCellFiller(code)));
  }
}

ScreenWriter::Look ScreenWriter::LookOf(std::uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  switch (strings_.colours) {
    case TerminalStrings::Colours::None:
      return {-1, -1, (fg & 8) != 0, bg != 0};
    case TerminalStrings::Colours::Eight:
      return {AnsiColour(fg & 7), AnsiColour(bg), (fg & 8) != 0, false};
    case TerminalStrings::Colours::Sixteen:
      break;
  }
  return {AnsiColour(fg), AnsiColour(bg), false, false};
}

void ScreenWriter::SetLook(const Look& want, std::string& out) {
  if (lookKnown_ && want == look_)
    return;
  // Bold and reverse can only be switched off all at once, with the colours.
  if (!lookKnown_ || (look_.bold && !want.bold) || (look_.reverse && !want.reverse)) {
    out += strings_.reset;
    look_ = Look{};
  }
  if (want.bold && !look_.bold)
    out += strings_.bold;
  if (want.reverse && !look_.reverse)
    out += strings_.reverse;
  if (want.fg >= 0 && want.fg != look_.fg)
    out += strings_.foreground[static_cast<std::size_t>(want.fg)];
  if (want.bg >= 0 && want.bg != look_.bg)
    out += strings_.background[static_cast<std::size_t>(want.bg)];
  look_ = want;
  lookKnown_ = true;
}

void ScreenWriter::MoveTo(int row, int column, std::string& out) {
  std::string& move = moves_[static_cast<std::size_t>(row * kScreenColumns + column)];
  if (move.empty())
    move = strings_.moveTo(row, column);
  out += move;
  row_ = row;
  column_ = column;
}

void ScreenWriter::Put(Cell cell, bool forty, std::string& out) {
  SetLook(LookOf(cell.attr), out);
  out += glyphs_[cell.ch];
  if (forty)
    out += fillers_[cell.ch];
  column_ += forty ? 2 : 1;
  // After the last column a terminal may or may not have wrapped: the next cell needs a move.
  if (column_ >= kScreenColumns)
    row_ = column_ = -1;
}

void ScreenWriter::Update(const ScreenImage& image, std::string& out) {
  if (valid_ && shown_.fortyColumns != image.fortyColumns)
    valid_ = false;
  if (!valid_) {
    out += strings_.reset;
    look_ = Look{};
    lookKnown_ = true;
    out += strings_.clear;
    row_ = column_ = -1;
  }
  const bool forty = image.fortyColumns;
  const int scale = forty ? 2 : 1;
  const int width = kScreenColumns / scale;
  for (int row = 0; row < kScreenRows; ++row) {
    const Cell* now = &image.cells[static_cast<std::size_t>(row * kScreenColumns)];
    const Cell* before = &shown_.cells[static_cast<std::size_t>(row * kScreenColumns)];
    for (int column = 0; column < width; ++column) {
      if (valid_ && now[column] == before[column])
        continue;
      const int target = column * scale;
      if (row_ != row || column_ != target) {
        // A short gap of unchanged cells in the current colours is cheaper sent again than
        // jumped over.
        bool refill = false;
        if (row_ == row && column_ < target && column_ % scale == 0) {
          std::string& move = moves_[static_cast<std::size_t>(row * kScreenColumns + target)];
          if (move.empty())
            move = strings_.moveTo(row, target);
          std::size_t cost = 0;
          refill = true;
          for (int gap = column_ / scale; gap < column && refill; ++gap) {
            cost += glyphs_[now[gap].ch].size() + (forty ? fillers_[now[gap].ch].size() : 0);
            refill = cost <= move.size() && LookOf(now[gap].attr) == look_;
          }
        }
        if (refill) {
          for (int gap = column_ / scale; gap < column; ++gap)
            Put(now[gap], forty, out);
        } else {
          MoveTo(row, target, out);
        }
      }
      Put(now[column], forty, out);
    }
  }
  if (image.cursor != CursorShape::Hidden) {
    const int row = std::clamp(image.cursorRow, 0, kScreenRows - 1);
    const int column = std::clamp(image.cursorColumn, 0, width - 1) * scale;
    if (row_ != row || column_ != column)
      MoveTo(row, column, out);
  }
  shown_ = image;
  valid_ = true;
}

}  // namespace dietix::platform
