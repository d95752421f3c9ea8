#include "platform/ncurses_terminal.h"

// The terminal's set-up and restore, the signals' effects and the image frames. The signals'
// handlers live in terminal_signals, the tty's input in tty_io, the painting in ncurses_painter.
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ncurses_api.h"
#include "platform/ncurses_painter.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo_strings.h"
#include "platform/tty_io.h"

namespace dietix::platform {
namespace {

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

// What gives the terminal back when the program dies of a fatal signal.
std::string RestoreString() {
  std::string restore(kMouseOff);
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    if (const char* value = TerminfoString(name))
      restore += value;
  }
  return restore;
}

}  // namespace

struct NcursesTerminal::Impl {
  explicit Impl(std::unique_ptr<ImageWriter> writer);
  ~Impl();

  void OpenTty();
  void StartCurses();
  void Close();
  void Paint(bool full);
  void HandleSignals();
  bool Closed() const { return closed || closedDown || input->HungUp(); }
  bool TakeEvent(TerminalEvent& event) {
    return input->TakeEvent(event, painter->tooSmall(), last.fortyColumns);
  }

  int tty = -1;
  termios shellModes{};
  bool haveShellModes = false;
  FILE* out = nullptr;
  FILE* in = nullptr;
  SCREEN* screen = nullptr;
  bool colours = false;
  bool colours16 = false;
  std::unique_ptr<ImageWriter> images;
  TerminalSignals signals;
  std::optional<TtyInput> input;
  std::optional<NcursesPainter> painter;

  ScreenImage last{};  // what the program asked to show
  bool frameShown = false;
  bool closed = false;      // the program was asked to end
  bool closedDown = false;  // the terminal was given back
};

NcursesTerminal::Impl::Impl(std::unique_ptr<ImageWriter> writer) : images(std::move(writer)) {
  OpenTty();
  StartCurses();
  signals.Install(tty, haveShellModes ? &shellModes : nullptr, RestoreString());
  input.emplace(tty, signals.WakeFd());

  // ncurses (6.4) flushes its output after every cursor move until the screen has once been
  // left with endwin and refreshed again, which splits one update into a write per run of
  // cells and costs a system call each. One such cycle, before anything is drawn, makes every
  // later update a single write.
  wnoutrefresh(stdscr);
  doupdate();
  endwin();

  painter.emplace(tty, colours, colours16);
  WriteTty(tty, kMouseOn);
  painter->QuerySize();
  Paint(true);
}

// The controlling terminal, whatever stdin and stdout are; its modes as the shell left them.
void NcursesTerminal::Impl::OpenTty() {
  // ncurses writes the characters in the encoding of the locale: it has to be a UTF-8 one.
  const char* locale = std::setlocale(LC_CTYPE, "");
  if (locale == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");

  tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0 && isatty(STDIN_FILENO))
    tty = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (tty < 0)
    throw std::runtime_error("dietix: no terminal");
  haveShellModes = tcgetattr(tty, &shellModes) == 0;
}

void NcursesTerminal::Impl::StartCurses() {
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
}

NcursesTerminal::Impl::~Impl() {
  Close();
}

void NcursesTerminal::Impl::Close() {
  if (closedDown)
    return;
  closedDown = true;
  painter->Park();
  WriteTty(tty, kMouseOff);
  DrainTtyInput(tty);
  endwin();
  tcflush(tty, TCIFLUSH);
  delscreen(screen);
  screen = nullptr;
  fclose(out);
  fclose(in);
  signals.Uninstall();
  close(tty);
}

void NcursesTerminal::Impl::Paint(bool full) {
  if (!closedDown)
    painter->Paint(last, full);
}

void NcursesTerminal::Impl::HandleSignals() {
  if (signals.CloseRequested())
    closed = true;
  if (closedDown)
    return;
  bool continued = false;
  if (signals.TakeSuspend()) {
    painter->Park();
    WriteTty(tty, kMouseOff);
    endwin();
    kill(getpid(), SIGSTOP);
    // Going on here after SIGCONT: take the terminal again.
    continued = true;
    painter->ForgetCursor();
  }
  // Both flags are taken, whichever is set.
  const bool continuedBySignal = signals.TakeContinued();
  const bool resized = signals.TakeResized();
  if (continued || continuedBySignal || resized) {
    if (continued || continuedBySignal)
      WriteTty(tty, kMouseOn);
    painter->QuerySize();
    if (!frameShown)
      Paint(true);
  }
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
    if (impl_->Closed()) {
      TerminalEvent closed;
      closed.kind = TerminalEvent::Kind::Closed;
      return closed;
    }
    TerminalEvent event;
    if (impl_->TakeEvent(event))
      return event;
    impl_->input->Wait(true);
  }
}

bool NcursesTerminal::EventPending() {
  for (;;) {
    impl_->HandleSignals();
    if (impl_->Closed())
      return true;  // NextEvent reports Closed at once
    if (impl_->input->EventReady(impl_->painter->tooSmall(), impl_->last.fortyColumns))
      return true;
    if (!impl_->input->Wait(false))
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
  if (!t.images || t.closedDown || t.painter->tooSmall())
    return false;
  t.painter->HideCursor();
  wnoutrefresh(stdscr);
  doupdate();
  const NcursesPainter& size = *t.painter;
  const std::string bytes = t.images->ShowSequence(frame, size.columns(), size.rows(),
                                                   size.pixelWidth(), size.pixelHeight());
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
