// The person's profile as the user enters and sees it: the dialog that asks weight, sex, age
// and occupation group (AskProfile), the three profile lines and the days of the parameters
// dialog, the one-key answer of its questions, and the reading of the numbers typed there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/program_settings.h"

namespace dietix {

struct ProgramState;
namespace tui {
class Console;
class TextScreen;
}  // namespace tui

// Asks weight, sex, age and occupation group at the cursor of the current window, in yellow,
// and stores them in the profile; every answer is asked again until it is valid, so there is
// no way out but valid answers. Days and corrections stay. The edit cursor is left shown.
// Returns true (the answers were stored).
bool AskProfile(ProgramState& state);

// The three profile lines at column 6, rows 13-15, of the current window, in light cyan;
// the text colour is white afterwards.
void ShowProfile(tui::TextScreen& screen, const PersonProfile& profile);

// The days at column 26, row 10, of the current window in the current colours, then
// " сутки " or " суток " on light grey.
void ShowDays(tui::TextScreen& screen, const PersonProfile& profile);

// One input, Latin and Cyrillic letters in upper case, echoed; 0 after a click. Yes is "Y" or
// "Д" (kAnswerYes, kAnswerYesCyr).
std::uint8_t ReadAnswerKey(tui::Console& console);
inline constexpr std::uint8_t kAnswerYes = 'Y';
inline constexpr std::uint8_t kAnswerYesCyr = 0x84;  // "Д"

// A decimal number as typed: blanks around it, an optional sign, digits with an optional
// point and fraction, an optional exponent. Nothing for anything else (a comma, letters,
// an empty text, "inf").
std::optional<long double> ParseNumber(std::string_view text);
// A whole number: blanks around it, an optional sign and digits only.
std::optional<long long> ParseWhole(std::string_view text);

// The platform's line input: printable keys echoed at the cursor, Backspace takes the last one
// back, Enter ends the line and moves to the next one. Other keys and clicks are ignored.
// At most kLineInputLimit characters are taken.
std::string ReadLineInput(tui::Console& console);
inline constexpr std::size_t kLineInputLimit = 127;

}  // namespace dietix
