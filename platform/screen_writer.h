// ScreenWriter: the bytes that turn what the terminal shows into a new ScreenImage.
//
// It keeps a copy of what the terminal shows and sends only the cells that differ: a cursor
// move where a run of changed cells starts (none between adjacent cells, and a few unchanged
// cells of the current colours are sent again where that is shorter than a move), a colour
// sequence only where the colour changes, and of a colour change only the part that changed.
// The control strings come from the terminal's description once, when the writer is made, and
// cursor moves are kept once made, so an update formats no numbers. This is the hot path of
// every keystroke that opens or closes a box.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/terminal.h"

namespace dietix::platform {

// What a cell's character looks like: the CP866 glyph, with the PC glyphs for the control
// codes and 127.
wchar_t CellGlyph(std::uint8_t ch);

// The right half of a double-width cell of the 40-column mode: a line that runs on to the
// right continues through it, so frames stay unbroken; anything else leaves it blank.
wchar_t WideCellFiller(std::uint8_t ch);

// VGA colour numbers have blue in bit 0 and red in bit 2; ANSI ones the other way round.
int AnsiColour(int vga);

// The terminal's control strings.
struct TerminalStrings {
  enum class Colours : std::uint8_t { None, Eight, Sixteen };
  Colours colours = Colours::Sixteen;
  std::function<std::string(int row, int column)> moveTo;  // 0-based; asked once per cell
  std::string reset;                                       // all attributes off, default colours
  std::string clear;                         // clears the whole terminal; may be empty
  std::string bold;                          // used for bright foregrounds without 16 colours
  std::string reverse;                       // stands for a background without colours
  std::array<std::string, 16> foreground{};  // by ANSI colour number
  std::array<std::string, 8> background{};
};

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalStrings strings);

  // Appends to `out` what makes the terminal show `image`, and takes `image` as shown. The
  // cursor is placed only when it is visible.
  void Update(const ScreenImage& image, std::string& out);

  // What the terminal shows is no longer known (it was resized, cleared or drawn by someone
  // else): the next Update clears it and sends every cell.
  void Invalidate() { valid_ = false; }

 private:
  struct Look {
    int fg = -1;  // -1: the terminal's default
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look LookOf(std::uint8_t attr) const;
  void SetLook(const Look& want, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void Put(Cell cell, bool forty, std::string& out);

  TerminalStrings strings_;
  std::array<std::string, 256> glyphs_{};   // UTF-8 of each character
  std::array<std::string, 256> fillers_{};  // UTF-8 of each right half in the 40-column mode
  std::array<std::string, kScreenRows * kScreenColumns> moves_{};  // made on first use
  ScreenImage shown_{};
  bool valid_ = false;
  Look look_{};
  bool lookKnown_ = false;
  int row_ = -1;  // where the terminal's cursor is; -1 when not known
  int column_ = -1;
};

}  // namespace dietix::platform
