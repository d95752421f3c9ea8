// The bytes of the controlling terminal for the NcursesTerminal backend: writing them out, and
// reading keys and mouse reports with poll.
//
// TtyInput reads the tty, decodes what comes with InputDecoder and waits on the tty and the
// signals' wake pipe together, so a signal ends a wait at once. An ESC that may start a
// sequence is held for a short delay: when nothing follows, it is the Esc key.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/input_decoder.h"
#include "platform/terminal.h"

namespace dietix::platform {

// Writes all of the bytes to the terminal; gives up quietly when the terminal is gone.
void WriteTty(int fd, std::string_view bytes);

// Reads and drops what the terminal sends until the line is quiet (about 30 ms), so mouse
// reports already on their way do not reach the shell once the program has gone.
void DrainTtyInput(int fd);

class TtyInput {
 public:
  // Neither descriptor is owned. `wakeFd` is the non-blocking read end of a pipe whose bytes
  // only wake the wait (they are read and dropped); -1 when there is none.
  TtyInput(int tty, int wakeFd) : tty_(tty), wakeFd_(wakeFd) {}

  // Waits for input or a signal (at most until the ESC delay ends when bytes are held; not at
  // all unless `block`). Returns false when nothing came and nothing is held.
  bool Wait(bool block);

  // The next decoded event to hand over, if any. While `dropInput` (the screen the input would
  // act on cannot be seen) decoded events are thrown away; on a screen of 40 wide columns the
  // mouse's column is halved.
  bool TakeEvent(TerminalEvent& event, bool dropInput, bool fortyColumns);
  // Whether TakeEvent has an event to hand over; that event is kept for it.
  bool EventReady(bool dropInput, bool fortyColumns);

  // The terminal hung up (end of file, an error reading or polling it).
  bool HungUp() const { return hungUp_; }

 private:
  void Read();

  int tty_;
  int wakeFd_;
  InputDecoder decoder_;
  std::optional<TerminalEvent> pending_;  // taken by EventReady, not handed over yet
  std::chrono::steady_clock::time_point escapeDeadline_{};
  bool hungUp_ = false;
};

}  // namespace dietix::platform
