#include "platform/terminfo_strings.h"

#include "platform/ncurses_api.h"

namespace dietix::platform {

const char* TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::string TerminfoFormat(const char* format, int a, int b) {
  const char* text = tiparm(format, a, b);
  return text != nullptr ? text : "";
}

std::optional<TerminalStrings> TerminfoWriterStrings(bool colours, bool colours16) {
  const char* cup = TerminfoString("cup");
  if (cup == nullptr || (tigetflag("am") > 0 && tigetflag("xenl") <= 0))
    return std::nullopt;
  TerminalStrings strings;
  auto text = [](const char* name) {
    const char* value = TerminfoString(name);
    return std::string(value != nullptr ? value : "");
  };
  strings.reset = text("sgr0");
  strings.clear = text("clear");
  strings.bold = text("bold");
  strings.reverse = text("rev");
  strings.colours = TerminalStrings::Colours::None;
  if (colours) {
    const char* setaf = TerminfoString("setaf");
    const char* setab = TerminfoString("setab");
    if (setaf == nullptr || setab == nullptr)
      return std::nullopt;
    strings.colours =
        colours16 ? TerminalStrings::Colours::Sixteen : TerminalStrings::Colours::Eight;
    for (int colour = 0; colour < (colours16 ? 16 : 8); ++colour)
      strings.foreground[static_cast<std::size_t>(colour)] = TerminfoFormat(setaf, colour);
    for (int colour = 0; colour < 8; ++colour)
      strings.background[static_cast<std::size_t>(colour)] = TerminfoFormat(setab, colour);
  }
  const std::string address = cup;
  strings.moveTo = [address](int row, int column) {
    return TerminfoFormat(address.c_str(), row, column);
  };
  return strings;
}

}  // namespace dietix::platform
