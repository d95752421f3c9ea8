// What a cell of the screen looks like on a terminal: the character its CP866 code stands for
// and the terminal colour of its VGA colour number.
#pragma once

#include <cstdint>

namespace dietix::platform {

// What a cell's character looks like: the CP866 glyph, with the PC glyphs for the control
// codes and 127.
wchar_t CellGlyph(std::uint8_t ch);

// The right half of a double-width cell of the 40-column mode: a line that runs on to the
// right continues through it, so frames stay unbroken; anything else leaves it blank.
wchar_t WideCellFiller(std::uint8_t ch);

// VGA colour numbers have blue in bit 0 and red in bit 2; ANSI ones the other way round.
int AnsiColour(int vga);

}  // namespace dietix::platform
