// NcursesTerminal on a pseudo-terminal: a child process runs the backend with the pty as its
// controlling terminal and reports every event it receives through a pipe; the test plays the
// terminal on the master side, reading what the backend sends and typing keys and clicks.
#include "platform/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"

namespace dietix::platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

ScreenImage Picture(bool forty) {
  ScreenImage image;
  const std::string text = "╔Привет╗"_cp;
  for (std::size_t i = 0; i < text.size(); ++i)
    image.cells[kScreenColumns + 2 + i] = Cell{static_cast<std::uint8_t>(text[i]), 0x1E};
  image.fortyColumns = forty;
  return image;
}

std::string Describe(const TerminalEvent& e) {
  switch (e.kind) {
    case TerminalEvent::Kind::Key:
      return (e.extended ? "x" : "k") + std::to_string(e.code);
    case TerminalEvent::Kind::MousePress:
    case TerminalEvent::Kind::MouseRelease:
      return std::string(e.kind == TerminalEvent::Kind::MousePress ? "press" : "release") +
             std::to_string(e.button) + "@" + std::to_string(e.column) + "," +
             std::to_string(e.row);
    case TerminalEvent::Kind::Closed:
      return "closed";
  }
  return "?";
}

// The child: shows the picture, then reports events; "s" makes it change one cell.
[[noreturn]] void RunBackend(int report, bool forty) {
  setenv("TERM", "xterm", 1);
  {
    NcursesTerminal terminal;
    ScreenImage image = Picture(forty);
    terminal.Show(image);
    WriteAll(report, "ready\n");
    for (;;) {
      const TerminalEvent e = terminal.NextEvent();
      WriteAll(report, Describe(e) + "\n");
      if (e.kind == TerminalEvent::Kind::Closed)
        break;
      if (e.kind == TerminalEvent::Kind::Key && e.code == 's') {
        image.cells[kScreenColumns + 3] = Cell{'Z', 0x1E};
        terminal.Show(image);
        WriteAll(report, "shown\n");
      }
    }
  }
  WriteAll(report, "gone\n");
  _exit(0);
}

class PtySession {
 public:
  explicit PtySession(bool forty = false) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenColumns;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      close(pipeFds[0]);
      RunBackend(pipeFds[1], forty);
    }
    close(pipeFds[1]);
    report_ = pipeFds[0];
  }
  ~PtySession() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(master_);
    close(report_);
  }

  void Type(std::string_view bytes) { WriteAll(master_, bytes); }

  // The next line the child reported; empty when none came in time. What the backend sent to
  // the terminal meanwhile collects in output().
  std::string NextReport() {
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
      if (const auto end = reports_.find('\n'); end != std::string::npos) {
        std::string line = reports_.substr(0, end);
        reports_.erase(0, end + 1);
        return line;
      }
      Pump(100);
    }
    return {};
  }

  // Whether the terminal has received `text` by the deadline. The pty delivers the backend's
  // output asynchronously, so it may arrive after a report sent later through the pipe.
  bool Received(std::string_view text) {
    const auto deadline = Clock::now() + kPatience;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() >= deadline)
        return false;
      Pump(100);
    }
    return true;
  }

  void TakeOutput() { output_.clear(); }
  const std::string& output() const { return output_; }
  pid_t child() const { return child_; }

  int Finish() {
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    return status;
  }

 private:
  void Pump(int milliseconds) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
    if (poll(fds, 2, milliseconds) <= 0)
      return;
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0)
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    if (fds[1].revents & POLLIN) {
      const ssize_t n = read(report_, buffer, sizeof buffer);
      if (n > 0)
        reports_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  pid_t child_ = -1;
  int master_ = -1;
  int report_ = -1;
  std::string output_;
  std::string reports_;
};

TEST(NcursesTerminalTest, ShowsTheScreenInUnicodeAndSendsOnlyWhatChanged) {
  PtySession session;
  ASSERT_EQ(session.NextReport(), "ready");
  EXPECT_TRUE(session.Received("\x1b[?1000h\x1b[?1006h")) << "mouse reporting on";
  EXPECT_TRUE(session.Received("╔Привет╗"));
  const std::string& out = session.output();
  // Yellow on blue: VGA 14 is bright brown (ANSI 3, bold on 8 colours), VGA 1 is ANSI blue 4.
  EXPECT_NE(out.find("44m"), std::string::npos);
  EXPECT_EQ(out.find("41m"), std::string::npos);

  session.TakeOutput();
  session.Type("s");
  ASSERT_EQ(session.NextReport(), "k115");
  ASSERT_EQ(session.NextReport(), "shown");
  EXPECT_TRUE(session.Received("Z"));
  EXPECT_EQ(session.output().find("ривет"), std::string::npos) << "unchanged cells sent again";

  kill(session.child(), SIGTERM);
  EXPECT_EQ(session.NextReport(), "closed");
  EXPECT_EQ(session.NextReport(), "gone");
  EXPECT_TRUE(session.Received("\x1b[?1006l\x1b[?1000l")) << "mouse reporting off at the end";
  const int status = session.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(NcursesTerminalTest, KeysAndClicksFromTheTtyBecomeEvents) {
  PtySession session;
  ASSERT_EQ(session.NextReport(), "ready");
  session.Type("\x1bOP\x1b[1;3P\x1b[A\x1bx");
  EXPECT_EQ(session.NextReport(), "x59");
  EXPECT_EQ(session.NextReport(), "x104");
  EXPECT_EQ(session.NextReport(), "x72");
  EXPECT_EQ(session.NextReport(), "x45");
  session.Type("\x1b");  // a lone ESC: Esc once the delay has passed
  EXPECT_EQ(session.NextReport(), "k27");
  session.Type("\x1b[<2;35;12M\x1b[<2;35;12m\x1b[M !!");
  EXPECT_EQ(session.NextReport(), "press1@34,11");
  EXPECT_EQ(session.NextReport(), "release1@34,11");
  EXPECT_EQ(session.NextReport(), "press0@0,0");
  kill(session.child(), SIGHUP);
  EXPECT_EQ(session.NextReport(), "closed");
}

// The image query goes out once the terminal is taken over; its replies, late and split across
// the Esc delay, never become keys. A terminal that answered is asked once more at the end, so
// that everything it sent before that answer is read and dropped.
TEST(NcursesTerminalTest, RepliesFromTheTerminalAreNeverKeys) {
  PtySession session;
  ASSERT_EQ(session.NextReport(), "ready");
  EXPECT_TRUE(session.Received("\x1b_Gi=31,"));
  EXPECT_TRUE(session.Received("\x1b[14t\x1b[c"));
  session.Type("\x1b_Gi=31;OK\x1b\\\x1b[?62;");
  usleep(150000);  // longer than any Esc delay
  session.Type("4c\x1b[4;99999;99999tq");
  EXPECT_EQ(session.NextReport(), "k113");
  session.TakeOutput();
  kill(session.child(), SIGTERM);
  EXPECT_EQ(session.NextReport(), "closed");
  EXPECT_TRUE(session.Received("\x1b[?1006l\x1b[?1000l\x1b[c"));
  session.Type("\x1b[?62;4c");
  EXPECT_EQ(session.NextReport(), "gone");
}

TEST(NcursesTerminalTest, FortyColumnCellsAreTwoColumnsWide) {
  PtySession session(true);
  ASSERT_EQ(session.NextReport(), "ready");
  // Letters get a blank beside them; a frame line runs on through the right half.
  EXPECT_TRUE(session.Received("╔═П р и в е т ╗"));
  session.Type("\x1b[<0;21;3M");  // terminal column 20 is cell 10 of the 40-column screen
  EXPECT_EQ(session.NextReport(), "press0@10,2");
}

}  // namespace
}  // namespace dietix::platform
