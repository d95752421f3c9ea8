#include "platform/input_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp866.h"

namespace dietix::platform {
namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this is garbage: it is dropped rather than held for ever.
constexpr std::size_t kLongestSequence = 32;

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The keys that arrive as escape sequences.
enum class Named { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

// PC scan codes: plain (Shift gives the plain code too), with Ctrl, with Alt.
struct ScanCodes {
  std::uint8_t plain, ctrl, alt;
};
constexpr std::array<ScanCodes, 10> kNamedScan = {{
    {72, 141, 152},  // Up
    {80, 145, 160},  // Down
    {75, 115, 155},  // Left
    {77, 116, 157},  // Right
    {71, 119, 151},  // Home
    {79, 117, 159},  // End
    {73, 132, 153},  // PgUp
    {81, 118, 161},  // PgDn
    {82, 146, 162},  // Ins
    {83, 147, 163},  // Del
}};

TerminalEvent Key(std::uint8_t code) {
  TerminalEvent e;
  e.code = code;
  return e;
}

TerminalEvent Extended(std::uint8_t scan) {
  TerminalEvent e;
  e.code = scan;
  e.extended = true;
  return e;
}

TerminalEvent NamedKey(Named key, Modifiers m) {
  const ScanCodes& s = kNamedScan[static_cast<int>(key)];
  return Extended(m.alt ? s.alt : m.ctrl ? s.ctrl : s.plain);
}

// Function key n = 1..12.
TerminalEvent FunctionKey(int n, Modifiers m) {
  if (n <= 10) {
    const int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
    return Extended(static_cast<std::uint8_t>(base + n - 1));
  }
  const int base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133;
  return Extended(static_cast<std::uint8_t>(base + n - 11));
}

// The xterm modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8); Meta counts as Alt.
Modifiers FromParameter(int p, Modifiers extra) {
  Modifiers m = extra;
  if (p >= 2) {
    const int bits = p - 1;
    m.shift = m.shift || (bits & 1) != 0;
    m.alt = m.alt || (bits & 2) != 0 || (bits & 8) != 0;
    m.ctrl = m.ctrl || (bits & 4) != 0;
  }
  return m;
}

// PC scan code of Alt with a Latin letter, digit, '-' or '='; 0 for other characters.
std::uint8_t AltScan(char32_t c) {
  static constexpr std::array<std::uint8_t, 26> kLetters = {
      30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
  };
  if (c >= 'a' && c <= 'z')
    return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z')
    return kLetters[c - 'A'];
  if (c >= '1' && c <= '9')
    return static_cast<std::uint8_t>(120 + (c - '1'));
  if (c == '0')
    return 129;
  if (c == '-')
    return 130;
  if (c == '=')
    return 131;
  return 0;
}

// The Latin letter on the key that carries a Cyrillic letter in the ЙЦУКЕН layout, or 0.
char32_t LatinOnSameKey(char32_t c) {
  // а..я in alphabetical order; 0 where the key is not a letter key.
  static constexpr std::array<char, 32> kKeys = {
      'f', ',', 'd', 'u', 'l', 't', ';', 'p', 'b', 'q', 'r', 'k', 'v', 'y',  'j', 'g',
      'h', 'c', 'n', 'e', 'a', '[', 'w', 'x', 'i', 'o', ']', 's', 'm', '\'', '.', 'z',
  };
  char32_t lower = c;
  if (c >= 0x0410 && c <= 0x042F)
    lower = c + 0x20;
  if (c == 0x0401 || c == 0x0451)
    return '`';
  if (lower >= 0x0430 && lower <= 0x044F)
    return static_cast<unsigned char>(kKeys[lower - 0x0430]);
  return 0;
}

// One decoding step: how many bytes were used and the event they gave, if any. `incomplete`
// says the bytes so far may be the start of something longer.
struct Step {
  bool incomplete = false;
  std::size_t used = 0;
  std::optional<TerminalEvent> event;
};

Step Incomplete() {
  return Step{true, 0, std::nullopt};
}
Step Used(std::size_t n, std::optional<TerminalEvent> e = std::nullopt) {
  return Step{false, n, e};
}

std::optional<TerminalEvent> PlainByte(unsigned char c) {
  switch (c) {
    case 0:
      return std::nullopt;
    case '\r':
    case '\n':
      return Key(13);
    case 127:
    case 8:
      return Key(8);
    default:
      return Key(c);
  }
}

// Numeric parameters of a CSI sequence ("1;3" -> {1, 3}; empty fields are 0). Nothing when a
// parameter holds anything but digits.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> values{0};
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = std::min(values.back() * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return values;
}

int Clamp(int value, int limit) {
  return std::clamp(value, 0, limit - 1);
}

class Parser {
 public:
  Parser(std::string_view bytes, bool noMore, std::uint8_t& lastButton)
      : b_(bytes), noMore_(noMore), lastButton_(lastButton) {}

  Step Next() {
    const auto c = static_cast<unsigned char>(b_[0]);
    if (c == kEsc)
      return Escape();
    if (c < 0x80)
      return Used(1, PlainByte(c));
    const Utf8Char u = DecodeUtf8(b_, 0);
    if (u.state == Utf8Char::State::Incomplete)
      return noMore_ ? Used(b_.size()) : Incomplete();
    if (u.state == Utf8Char::State::Invalid)
      return Used(1);
    const int code = UnicodeToCp866(u.cp);
    if (code < 0)
      return Used(u.length);
    return Used(u.length, Key(static_cast<std::uint8_t>(code)));
  }

 private:
  Step Escape() {
    if (b_.size() < 2)
      return noMore_ ? Used(1, Key(27)) : Incomplete();
    const char n = b_[1];
    if (n == '[' || n == 'O')
      return Sequence(1, Modifiers{});
    if (n == kEsc) {
      // ESC ESC [ ... is Alt with the key of the sequence; otherwise the first ESC is Esc.
      if (b_.size() < 3)
        return noMore_ ? Used(1, Key(27)) : Incomplete();
      if (b_[2] == '[' || b_[2] == 'O')
        return Sequence(2, Modifiers{false, true, false});
      return Used(1, Key(27));
    }
    const Utf8Char u = DecodeUtf8(b_, 1);
    if (u.state == Utf8Char::State::Incomplete)
      return noMore_ ? Used(1, Key(27)) : Incomplete();
    if (u.state == Utf8Char::State::Complete) {
      std::uint8_t scan = AltScan(u.cp);
      if (scan == 0)
        scan = AltScan(LatinOnSameKey(u.cp));
      if (scan != 0)
        return Used(1 + u.length, Extended(scan));
    }
    // ESC then some other key: Esc, and the key decodes on its own.
    return Used(1, Key(27));
  }

  // A CSI (ESC [) or SS3 (ESC O) sequence whose introducer stands at `at`.
  Step Sequence(std::size_t at, Modifiers extra) {
    const bool csi = b_[at] == '[';
    const std::size_t start = at + 1;
    if (start >= b_.size())
      return Unfinished();
    if (csi && b_[start] == '[') {  // Linux console F1..F5: ESC [ [ A..E
      if (start + 1 >= b_.size())
        return Unfinished();
      const char f = b_[start + 1];
      if (f >= 'A' && f <= 'E')
        return Used(start + 2, FunctionKey(f - 'A' + 1, extra));
      return Used(start + 1);
    }
    if (csi && b_[start] == 'M')
      return X10Mouse(start + 1);
    std::size_t i = start;
    while (i < b_.size() && b_[i] >= 0x30 && b_[i] <= 0x3F)
      ++i;
    const std::size_t paramsEnd = i;
    // rxvt ends its Shift forms with '$', which the sequence grammar counts as an intermediate.
    if (csi && i < b_.size() && b_[i] == '$')
      return Used(i + 1, CsiEvent(b_.substr(start, i - start), '$', extra));
    while (i < b_.size() && b_[i] >= 0x20 && b_[i] <= 0x2F)
      ++i;
    if (i >= b_.size())
      return i >= kLongestSequence ? Used(b_.size()) : Unfinished();
    const char final = b_[i];
    if (final < 0x40 || final > 0x7E)
      return Used(i);  // not a sequence: drop what came so far, the byte decodes on its own
    if (paramsEnd != i)
      return Used(i + 1);  // intermediate bytes: nothing a key sends
    const std::string_view params = b_.substr(start, paramsEnd - start);
    return Used(i + 1, csi ? CsiEvent(params, final, extra) : Ss3Event(params, final, extra));
  }

  Step Unfinished() { return noMore_ ? Used(b_.size()) : Incomplete(); }

  std::optional<TerminalEvent> CsiEvent(std::string_view params, char final, Modifiers extra) {
    if (!params.empty() && params[0] == '<')
      return SgrMouse(params.substr(1), final);
    const auto p = Parameters(params);
    if (!p)
      return std::nullopt;
    const int first = (*p)[0];
    const int second = p->size() > 1 ? (*p)[1] : 0;
    switch (final) {
      case '~':
        return TildeKey(first, FromParameter(second, extra));
      case '^':  // rxvt: Ctrl
        return TildeKey(first, FromParameter(5, extra));
      case '$':  // rxvt: Shift
        return TildeKey(first, FromParameter(2, extra));
      case '@':  // rxvt: Ctrl+Shift
        return TildeKey(first, FromParameter(6, extra));
      case 'Z':
        return Extended(15);  // Shift+Tab
      default:
        return LetterKey(final, FromParameter(second, extra));
    }
  }

  std::optional<TerminalEvent> Ss3Event(std::string_view params, char final, Modifiers extra) {
    // Some terminals put the modifier right after ESC O ("ESC O 5 P").
    const auto p = Parameters(params);
    const int modifier = p ? (*p)[0] : 0;
    if (const auto key = LetterKey(final, FromParameter(modifier, extra)))
      return key;
    // The keypad in application mode.
    if (final == 'M')
      return Key(13);
    if (final >= 'p' && final <= 'y')
      return Key(static_cast<std::uint8_t>('0' + (final - 'p')));
    static constexpr std::string_view kKeypad = "*+,-./";
    if (final >= 'j' && final <= 'o')
      return Key(static_cast<std::uint8_t>(kKeypad[final - 'j']));
    return std::nullopt;
  }

  static std::optional<TerminalEvent> LetterKey(char final, Modifiers m) {
    switch (final) {
      case 'A':
        return NamedKey(Named::Up, m);
      case 'B':
        return NamedKey(Named::Down, m);
      case 'C':
        return NamedKey(Named::Right, m);
      case 'D':
        return NamedKey(Named::Left, m);
      case 'H':
        return NamedKey(Named::Home, m);
      case 'F':
        return NamedKey(Named::End, m);
      case 'P':
      case 'Q':
      case 'R':
      case 'S':
        return FunctionKey(final - 'P' + 1, m);
      default:
        return std::nullopt;
    }
  }

  static std::optional<TerminalEvent> TildeKey(int number, Modifiers m) {
    switch (number) {
      case 1:
      case 7:
        return NamedKey(Named::Home, m);
      case 2:
        return NamedKey(Named::Ins, m);
      case 3:
        return NamedKey(Named::Del, m);
      case 4:
      case 8:
        return NamedKey(Named::End, m);
      case 5:
        return NamedKey(Named::PgUp, m);
      case 6:
        return NamedKey(Named::PgDn, m);
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
        return FunctionKey(number - 10, m);
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
        return FunctionKey(number - 11, m);
      case 23:
      case 24:
        return FunctionKey(number - 12, m);
      default:
        return std::nullopt;
    }
  }

  // Button numbers of the reports (0 left, 1 middle, 2 right) to the event's (0 left, 1 right,
  // 2 middle).
  static std::uint8_t EventButton(int reported) {
    static constexpr std::array<std::uint8_t, 3> kMap = {0, 2, 1};
    return kMap[reported];
  }

  TerminalEvent Mouse(bool press, std::uint8_t button, int column, int row) {
    TerminalEvent e;
    e.kind = press ? TerminalEvent::Kind::MousePress : TerminalEvent::Kind::MouseRelease;
    e.button = button;
    e.column = Clamp(column, kScreenColumns);
    e.row = Clamp(row, kScreenRows);
    if (press)
      lastButton_ = button;
    return e;
  }

  std::optional<TerminalEvent> SgrMouse(std::string_view params, char final) {
    const auto p = Parameters(params);
    if (!p || p->size() != 3 || (final != 'M' && final != 'm'))
      return std::nullopt;
    const int code = (*p)[0];
    if ((code & (32 | 64 | 128)) != 0 || (code & 3) == 3)
      return std::nullopt;  // motion, wheel and extra buttons
    return Mouse(final == 'M', EventButton(code & 3), (*p)[1] - 1, (*p)[2] - 1);
  }

  Step X10Mouse(std::size_t at) {
    if (at + 3 > b_.size())
      return Unfinished();
    const int code = static_cast<unsigned char>(b_[at]) - 32;
    const int column = static_cast<unsigned char>(b_[at + 1]) - 33;
    const int row = static_cast<unsigned char>(b_[at + 2]) - 33;
    if (code < 0 || (code & (32 | 64 | 128)) != 0)
      return Used(at + 3);
    if ((code & 3) == 3)
      return Used(at + 3, Mouse(false, lastButton_, column, row));
    return Used(at + 3, Mouse(true, EventButton(code & 3), column, row));
  }

  std::string_view b_;
  bool noMore_;
  std::uint8_t& lastButton_;
};

}  // namespace

void InputDecoder::Feed(std::string_view bytes) {
  held_.append(bytes);
  Decode(false);
}

void InputDecoder::Timeout() {
  Decode(true);
}

TerminalEvent InputDecoder::Pop() {
  TerminalEvent e = events_.front();
  events_.pop_front();
  return e;
}

void InputDecoder::Decode(bool noMore) {
  std::size_t pos = 0;
  while (pos < held_.size()) {
    Parser parser(std::string_view(held_).substr(pos), noMore, lastButton_);
    const Step step = parser.Next();
    if (step.incomplete)
      break;
    if (step.event)
      events_.push_back(*step.event);
    pos += step.used;
  }
  held_.erase(0, pos);
}

std::vector<TerminalEvent> DecodeInput(std::string_view bytes) {
  InputDecoder decoder;
  decoder.Feed(bytes);
  decoder.Timeout();
  std::vector<TerminalEvent> events;
  while (decoder.HasEvent())
    events.push_back(decoder.Pop());
  return events;
}

}  // namespace dietix::platform
