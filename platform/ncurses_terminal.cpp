#include "platform/ncurses_terminal.h"

// The one place where ncurses is included. Its macros (erase, refresh, clear, ...) stay in this
// file.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/cp866.h"
#include "platform/input_decoder.h"
#include "platform/screen_writer.h"

namespace dietix::platform {
namespace {

// How long an ESC waits for the rest of a sequence before it counts as the Esc key.
constexpr std::chrono::milliseconds kEscapeDelay(50);

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr const wchar_t* kTooSmall = L"Нужен экран не менее 80 x 25";

// State that the signal handlers reach. Handlers only set flags and wake the event loop through
// the pipe, except the handler of fatal signals, which gives the terminal back with
// async-signal-safe calls (write, tcsetattr) before the program dies.
volatile std::sig_atomic_t gClosed = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
int gWakeWrite = -1;
int gTtyFd = -1;
termios gShellModes{};
bool gHaveShellModes = false;
char gRestore[512];
std::size_t gRestoreLength = 0;

constexpr std::array kCloseSignals = {SIGHUP, SIGTERM, SIGINT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

void Wake() {
  const int saved = errno;
  if (gWakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gWakeWrite, &byte, 1);
  }
  errno = saved;
}

void OnClose(int) {
  gClosed = 1;
  Wake();
}
void OnResize(int) {
  gResized = 1;
  Wake();
}
void OnSuspend(int) {
  gSuspend = 1;
  Wake();
}
void OnContinue(int) {
  gContinued = 1;
  Wake();
}
void OnFatal(int signal) {
  if (gTtyFd >= 0) {
    [[maybe_unused]] const ssize_t n = write(gTtyFd, gRestore, gRestoreLength);
    if (gHaveShellModes)
      tcsetattr(gTtyFd, TCSANOW, &gShellModes);
  }
  // The handler was installed with SA_RESETHAND: this time the default action ends the program.
  raise(signal);
}

// Writes all of the bytes to the terminal; gives up quietly when the terminal is gone.
void WriteTty(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<const char*>(-1))
    out += value;
}

// A terminfo string capability, or nullptr when the terminal has none.
const char* StringCapability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::string Formatted(const char* format, int a, int b = 0) {
  const char* text = tiparm(format, a, b);
  return text != nullptr ? text : "";
}

// The control strings of the terminal for ScreenWriter, or nothing when they do not suffice:
// without cursor addressing or colour strings, or where writing the last cell of the screen
// would scroll it (automatic margins without the delayed wrap), ncurses draws instead.
std::optional<TerminalStrings> WriterStrings(bool colours, bool colours16) {
  const char* cup = StringCapability("cup");
  if (cup == nullptr || (tigetflag("am") > 0 && tigetflag("xenl") <= 0))
    return std::nullopt;
  TerminalStrings strings;
  auto text = [](const char* name) {
    const char* value = StringCapability(name);
    return std::string(value != nullptr ? value : "");
  };
  strings.reset = text("sgr0");
  strings.clear = text("clear");
  strings.bold = text("bold");
  strings.reverse = text("rev");
  strings.colours = TerminalStrings::Colours::None;
  if (colours) {
    const char* setaf = StringCapability("setaf");
    const char* setab = StringCapability("setab");
    if (setaf == nullptr || setab == nullptr)
      return std::nullopt;
    strings.colours =
        colours16 ? TerminalStrings::Colours::Sixteen : TerminalStrings::Colours::Eight;
    for (int colour = 0; colour < (colours16 ? 16 : 8); ++colour)
      strings.foreground[static_cast<std::size_t>(colour)] = Formatted(setaf, colour);
    for (int colour = 0; colour < 8; ++colour)
      strings.background[static_cast<std::size_t>(colour)] = Formatted(setab, colour);
  }
  const std::string address = cup;
  strings.moveTo = [address](int row, int column) {
    return Formatted(address.c_str(), row, column);
  };
  return strings;
}

}  // namespace

struct NcursesTerminal::Impl {
  explicit Impl(std::unique_ptr<ImageWriter> writer);
  ~Impl();

  void Close();
  void Paint(bool full);
  // Before the terminal is given back: the cursor to the bottom line, attributes off, so the
  // shell goes on from a known place whatever ScreenWriter left.
  void Park();
  void DrawCell(int row, int column, Cell cell, bool forty);
  void SetCursorVisibility();
  short PairFor(int fg, int bg);
  void QuerySize();
  void HandleSignals();
  // Waits for input or a signal (at most until the ESC delay ends when bytes are held; not at
  // all unless `block`). Returns false when nothing came and nothing is held.
  bool Wait(bool block);
  void ReadTty();
  // The next decoded event to hand over, if any (dropped while the notice is shown).
  bool TakeEvent(TerminalEvent& event);

  int tty = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  FILE* out = nullptr;
  FILE* in = nullptr;
  SCREEN* screen = nullptr;
  std::unique_ptr<ImageWriter> images;
  InputDecoder decoder;
  std::optional<TerminalEvent> pending;  // taken by EventPending, not handed over yet
  std::chrono::steady_clock::time_point escapeDeadline{};

  ScreenImage last{};   // what the program asked to show
  ScreenImage drawn{};  // what stdscr holds of it
  // Draws instead of ncurses where the terminal's strings allow: it sends the same cells for a
  // fraction of ncurses' work per cell. ncurses then only keeps the modes, the cursor shape and
  // the notice of a too small terminal.
  std::optional<ScreenWriter> cellWriter;
  bool drawnValid = false;
  bool tooSmall = false;
  bool frameShown = false;
  bool closed = false;      // the terminal went away or the program was asked to end
  bool closedDown = false;  // the terminal was given back

  int cursorVisibility = -1;  // as last set through curs_set; -1 before the first time
  bool colours = false;
  bool colours16 = false;
  std::array<std::array<short, 8>, 16> pairs{};  // 0: not allocated yet
  short nextPair = 1;

  int rows = kScreenRows;
  int columns = kScreenColumns;
  int pixelWidth = 0;
  int pixelHeight = 0;

  std::array<struct sigaction, kCloseSignals.size()> oldClose{};
  std::array<struct sigaction, kFatalSignals.size()> oldFatal{};
  struct sigaction oldWinch {
  }, oldTstp{}, oldCont{}, oldPipe{};
};

NcursesTerminal::Impl::Impl(std::unique_ptr<ImageWriter> writer) : images(std::move(writer)) {
  // ncurses writes the characters in the encoding of the locale: it has to be a UTF-8 one.
  const char* locale = std::setlocale(LC_CTYPE, "");
  if (locale == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");

  tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0 && isatty(STDIN_FILENO))
    tty = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (tty < 0)
    throw std::runtime_error("dietix: no terminal");
  gHaveShellModes = tcgetattr(tty, &gShellModes) == 0;

  out = fdopen(fcntl(tty, F_DUPFD_CLOEXEC, 0), "w");
  in = fdopen(fcntl(tty, F_DUPFD_CLOEXEC, 0), "r");
  if (out != nullptr && in != nullptr)
    screen = newterm(nullptr, out, in);
  if (screen == nullptr) {
    if (out != nullptr)
      fclose(out);
    if (in != nullptr)
      fclose(in);
    close(tty);
    throw std::runtime_error("dietix: the terminal cannot be used (TERM)");
  }
  set_term(screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);
  colours = has_colors();
  if (colours) {
    start_color();
    colours16 = COLORS >= 16;
  }

  std::string restore(kMouseOff);
  AppendCapability(restore, "sgr0");
  AppendCapability(restore, "cnorm");
  AppendCapability(restore, "rmcup");
  gRestoreLength = std::min(restore.size(), sizeof gRestore);
  std::memcpy(gRestore, restore.data(), gRestoreLength);

  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead = pipeFds[0];
    wakeWrite = pipeFds[1];
  }
  gWakeWrite = wakeWrite;
  gTtyFd = tty;
  gClosed = 0;
  gResized = 0;
  gSuspend = 0;
  gContinued = 0;

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnClose;
  for (std::size_t i = 0; i < kCloseSignals.size(); ++i)
    sigaction(kCloseSignals[i], &action, &oldClose[i]);
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, &oldWinch);
  action.sa_handler = OnSuspend;
  sigaction(SIGTSTP, &action, &oldTstp);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, &oldCont);
  action.sa_handler = SIG_IGN;  // a dead terminal must not kill the program
  sigaction(SIGPIPE, &action, &oldPipe);
  action.sa_handler = OnFatal;
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &action, &oldFatal[i]);

  // ncurses (6.4) flushes its output after every cursor move until the screen has once been
  // left with endwin and refreshed again, which splits one update into a write per run of
  // cells and costs a system call each. One such cycle, before anything is drawn, makes every
  // later update a single write.
  wnoutrefresh(stdscr);
  doupdate();
  endwin();

  if (auto strings = WriterStrings(colours, colours16))
    cellWriter.emplace(std::move(*strings));
  WriteTty(tty, kMouseOn);
  QuerySize();
  Paint(true);
}

NcursesTerminal::Impl::~Impl() {
  Close();
}

void NcursesTerminal::Impl::Close() {
  if (closedDown)
    return;
  closedDown = true;
  Park();
  WriteTty(tty, kMouseOff);
  // Mouse reports already on their way must not reach the shell: read until the line is quiet.
  for (int round = 0; round < 20; ++round) {
    pollfd fd{tty, POLLIN, 0};
    if (poll(&fd, 1, 30) <= 0 || (fd.revents & POLLIN) == 0)
      break;
    char buffer[256];
    if (read(tty, buffer, sizeof buffer) <= 0)
      break;
  }
  endwin();
  tcflush(tty, TCIFLUSH);
  delscreen(screen);
  screen = nullptr;
  fclose(out);
  fclose(in);

  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &oldFatal[i], nullptr);
  for (std::size_t i = 0; i < kCloseSignals.size(); ++i)
    sigaction(kCloseSignals[i], &oldClose[i], nullptr);
  sigaction(SIGWINCH, &oldWinch, nullptr);
  sigaction(SIGTSTP, &oldTstp, nullptr);
  sigaction(SIGCONT, &oldCont, nullptr);
  sigaction(SIGPIPE, &oldPipe, nullptr);
  gWakeWrite = -1;
  gTtyFd = -1;
  if (wakeRead >= 0)
    close(wakeRead);
  if (wakeWrite >= 0)
    close(wakeWrite);
  close(tty);
}

void NcursesTerminal::Impl::QuerySize() {
  winsize size{};
  if (ioctl(tty, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
    pixelWidth = size.ws_xpixel;
    pixelHeight = size.ws_ypixel;
    if (rows != LINES || columns != COLS)
      resize_term(rows, columns);
  } else {
    rows = LINES;
    columns = COLS;
  }
  tooSmall = rows < kScreenRows || columns < kScreenColumns;
}

short NcursesTerminal::Impl::PairFor(int fg, int bg) {
  short& pair = pairs[fg][bg];
  if (pair == 0 && nextPair < COLOR_PAIRS) {
    init_pair(nextPair, static_cast<short>(fg), static_cast<short>(bg));
    pair = nextPair++;
  }
  return pair;  // 0 (the terminal's default colours) once the pairs run out
}

void NcursesTerminal::Impl::DrawCell(int row, int column, Cell cell, bool forty) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (!colours) {
    if (bg != 0)
      attributes |= A_REVERSE;
    if (fg & 8)
      attributes |= A_BOLD;
  } else if (colours16) {
    pair = PairFor(AnsiColour(fg), AnsiColour(bg));
  } else {
    pair = PairFor(AnsiColour(fg & 7), AnsiColour(bg));
    if (fg & 8)
      attributes |= A_BOLD;  // bright colours as bold on an 8-colour terminal
  }
  const wchar_t text[2] = {CellGlyph(cell.ch), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  const int x = forty ? column * 2 : column;
  mvwadd_wchnstr(stdscr, row, x, &shown, 1);
  if (forty) {
    const wchar_t filler[2] = {WideCellFiller(cell.ch), L'\0'};
    setcchar(&shown, filler, attributes, pair, nullptr);
    mvwadd_wchnstr(stdscr, row, x + 1, &shown, 1);
  }
}

void NcursesTerminal::Impl::Paint(bool full) {
  if (closedDown)
    return;
  if (tooSmall) {
    werase(stdscr);
    mvwaddnwstr(stdscr, 0, 0, kTooSmall, columns);
    curs_set(0);
    cursorVisibility = 0;
    drawnValid = false;
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  if (cellWriter) {
    if (full) {
      // Lets ncurses take the terminal again after endwin (modes, alternate screen); its own
      // screen is kept blank (but for the notice of a too small terminal, taken away here), so
      // this sends little else.
      werase(stdscr);
      wmove(stdscr, rows - 1, 0);
      wnoutrefresh(stdscr);
      doupdate();
    }
    if (full || !drawnValid)
      cellWriter->Invalidate();
    std::string bytes;
    cellWriter->Update(last, bytes);
    WriteTty(tty, bytes);
    drawn = last;
    drawnValid = true;
    SetCursorVisibility();
    return;
  }
  if (full || !drawnValid || drawn.fortyColumns != last.fortyColumns) {
    werase(stdscr);
    drawnValid = false;
  }
  const int width = last.fortyColumns ? kScreenColumns / 2 : kScreenColumns;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < width; ++column) {
      const int i = row * kScreenColumns + column;
      if (drawnValid && drawn.cells[i] == last.cells[i])
        continue;
      DrawCell(row, column, last.cells[i], last.fortyColumns);
    }
  }
  drawn = last;
  drawnValid = true;

  const int scale = last.fortyColumns ? 2 : 1;
  const int cursorRow = std::clamp(last.cursorRow, 0, kScreenRows - 1);
  const int cursorColumn = std::clamp(last.cursorColumn, 0, width - 1) * scale;
  wmove(stdscr, cursorRow, cursorColumn);
  SetCursorVisibility();
  if (full)
    clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::Impl::SetCursorVisibility() {
  const int visibility = last.cursor == CursorShape::Hidden  ? 0
                         : last.cursor == CursorShape::Block ? 2
                                                             : 1;
  // Some terminfo entries make only the normal cursor visible again (their "very visible" string
  // changes the shape alone): from hidden, go through the normal one.
  if (visibility != cursorVisibility) {
    if (visibility == 2 && cursorVisibility == 0)
      curs_set(1);
    curs_set(visibility);
    cursorVisibility = visibility;
  }
}

void NcursesTerminal::Impl::Park() {
  if (!cellWriter)
    return;
  std::string bytes;
  if (const char* reset = StringCapability("sgr0"))
    bytes += reset;
  if (const char* cup = StringCapability("cup"))
    bytes += Formatted(cup, rows - 1, 0);
  WriteTty(tty, bytes);
  cellWriter->Invalidate();
}

void NcursesTerminal::Impl::HandleSignals() {
  if (gClosed)
    closed = true;
  if (closedDown)
    return;
  if (gSuspend) {
    gSuspend = 0;
    Park();
    WriteTty(tty, kMouseOff);
    endwin();
    kill(getpid(), SIGSTOP);
    // Going on here after SIGCONT: take the terminal again.
    gContinued = 1;
    cursorVisibility = -1;
  }
  if (gContinued || gResized) {
    if (gContinued)
      WriteTty(tty, kMouseOn);
    gContinued = 0;
    gResized = 0;
    QuerySize();
    if (!frameShown)
      Paint(true);
  }
}

void NcursesTerminal::Impl::ReadTty() {
  char buffer[512];
  const ssize_t n = read(tty, buffer, sizeof buffer);
  if (n > 0) {
    decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (decoder.Waiting())
      escapeDeadline = std::chrono::steady_clock::now() + kEscapeDelay;
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    closed = true;  // end of file or EIO: the terminal hung up
  }
}

bool NcursesTerminal::Impl::Wait(bool block) {
  int timeout = block ? -1 : 0;
  if (decoder.Waiting()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        escapeDeadline - std::chrono::steady_clock::now());
    timeout = static_cast<int>(std::max<long long>(0, left.count()));
  }
  pollfd fds[2] = {{tty, POLLIN, 0}, {wakeRead, POLLIN, 0}};
  const int n = poll(fds, wakeRead >= 0 ? 2 : 1, timeout);
  if (n < 0) {
    if (errno != EINTR)
      closed = true;
    return true;
  }
  if (n == 0) {
    if (!decoder.Waiting())
      return false;
    decoder.Timeout();
    return true;
  }
  if (wakeRead >= 0 && (fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(wakeRead, drain, sizeof drain) > 0) {
    }
  }
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
    ReadTty();
  if ((fds[0].revents & POLLNVAL) != 0)
    closed = true;
  return true;
}

bool NcursesTerminal::Impl::TakeEvent(TerminalEvent& event) {
  if (pending) {
    event = *pending;
    pending.reset();
    return true;
  }
  while (decoder.HasEvent()) {
    event = decoder.Pop();
    if (tooSmall)
      continue;  // the user cannot see the screen the input would act on
    if (event.kind != TerminalEvent::Kind::Key && last.fortyColumns)
      event.column /= 2;
    return true;
  }
  return false;
}

NcursesTerminal::NcursesTerminal(std::unique_ptr<ImageWriter> images)
    : impl_(std::make_unique<Impl>(std::move(images))) {}

NcursesTerminal::~NcursesTerminal() = default;

void NcursesTerminal::Close() {
  impl_->Close();
}

void NcursesTerminal::Show(const ScreenImage& image) {
  impl_->last = image;
  impl_->HandleSignals();
  if (!impl_->frameShown)
    impl_->Paint(false);
}

TerminalEvent NcursesTerminal::NextEvent() {
  for (;;) {
    impl_->HandleSignals();
    if (impl_->closed || impl_->closedDown) {
      TerminalEvent closed;
      closed.kind = TerminalEvent::Kind::Closed;
      return closed;
    }
    TerminalEvent event;
    if (impl_->TakeEvent(event))
      return event;
    impl_->Wait(true);
  }
}

bool NcursesTerminal::EventPending() {
  for (;;) {
    impl_->HandleSignals();
    if (impl_->closed || impl_->closedDown)
      return true;  // NextEvent reports Closed at once
    if (impl_->pending)
      return true;
    if (TerminalEvent event; impl_->TakeEvent(event)) {
      impl_->pending = event;
      return true;
    }
    if (!impl_->Wait(false))
      return false;
  }
}

int NcursesTerminal::MouseButtons() {
  return 3;
}

void NcursesTerminal::Bell() {
  if (!impl_->closedDown)
    beep();
}

bool NcursesTerminal::ShowFrame(std::span<const std::uint8_t> frame) {
  Impl& t = *impl_;
  if (!t.images || t.closedDown || t.tooSmall)
    return false;
  curs_set(0);
  t.cursorVisibility = 0;
  wnoutrefresh(stdscr);
  doupdate();
  const std::string bytes =
      t.images->ShowSequence(frame, t.columns, t.rows, t.pixelWidth, t.pixelHeight);
  if (bytes.empty())
    return false;
  // The chart takes the screen's place, as the graphics mode did: the text around an image
  // smaller than the terminal is blanked in black. EndFrame repaints it all.
  WriteTty(t.tty, "\x1b[0;40m\x1b[2J\x1b[H");
  WriteTty(t.tty, bytes);
  t.frameShown = true;
  return true;
}

void NcursesTerminal::EndFrame() {
  Impl& t = *impl_;
  if (t.closedDown)
    return;
  if (t.frameShown && t.images)
    WriteTty(t.tty, t.images->HideSequence());
  t.frameShown = false;
  t.Paint(true);
}

}  // namespace dietix::platform
