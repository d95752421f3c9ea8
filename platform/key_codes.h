// The PC scan codes that the terminal's key sequences stand for: what InputDecoder gives for a
// named key, a function key or an Alt combination, with the modifiers that came with it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/terminal.h"

namespace dietix::platform {

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The xterm modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8), Meta counting as Alt,
// added to `extra`.
Modifiers FromParameter(int parameter, Modifiers extra);

TerminalEvent Key(std::uint8_t code);
TerminalEvent Extended(std::uint8_t scan);

// Function key n = 1..12.
TerminalEvent FunctionKey(int n, Modifiers m);

// The key of a CSI or SS3 sequence ending in a letter (arrows, Home, End, F1..F4); nothing for
// other letters.
std::optional<TerminalEvent> LetterKey(char final, Modifiers m);

// The key of "CSI number ~" (and rxvt's "^", "$", "@" forms); nothing for unknown numbers.
std::optional<TerminalEvent> TildeKey(int number, Modifiers m);

// The PC scan code of Alt with a character: a Latin letter, digit, '-' or '=', or a Cyrillic
// letter as the Latin one on the same key of the ЙЦУКЕН layout; 0 for other characters.
std::uint8_t AltScan(char32_t c);

}  // namespace dietix::platform
