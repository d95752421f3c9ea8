#include "platform/tty_io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dietix::platform {
namespace {

// How long an ESC waits for the rest of a sequence before it counts as the Esc key.
constexpr std::chrono::milliseconds kEscapeDelay(50);

}  // namespace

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

void DrainTtyInput(int fd) {
  for (int round = 0; round < 20; ++round) {
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, 30) <= 0 || (entry.revents & POLLIN) == 0)
      break;
    char buffer[256];
    if (read(fd, buffer, sizeof buffer) <= 0)
      break;
  }
}

void TtyInput::Read() {
  char buffer[512];
  const ssize_t n = read(tty_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (decoder_.Waiting())
      escapeDeadline_ = std::chrono::steady_clock::now() + kEscapeDelay;
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    hungUp_ = true;  // end of file or EIO: the terminal hung up
  }
}

bool TtyInput::Wait(bool block) {
  int timeout = block ? -1 : 0;
  if (decoder_.Waiting()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        escapeDeadline_ - std::chrono::steady_clock::now());
    timeout = static_cast<int>(std::max<long long>(0, left.count()));
  }
  pollfd fds[2] = {{tty_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int n = poll(fds, wakeFd_ >= 0 ? 2 : 1, timeout);
  if (n < 0) {
    if (errno != EINTR)
      hungUp_ = true;
    return true;
  }
  if (n == 0) {
    if (!decoder_.Waiting())
      return false;
    decoder_.Timeout();
    return true;
  }
  if (wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(wakeFd_, drain, sizeof drain) > 0) {
    }
  }
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
    Read();
  if ((fds[0].revents & POLLNVAL) != 0)
    hungUp_ = true;
  return true;
}

bool TtyInput::TakeEvent(TerminalEvent& event, bool dropInput, bool fortyColumns) {
  if (pending_) {
    event = *pending_;
    pending_.reset();
    return true;
  }
  while (decoder_.HasEvent()) {
    event = decoder_.Pop();
    if (dropInput)
      continue;
    if (event.kind != TerminalEvent::Kind::Key && fortyColumns)
      event.column /= 2;
    return true;
  }
  return false;
}

bool TtyInput::EventReady(bool dropInput, bool fortyColumns) {
  if (pending_)
    return true;
  TerminalEvent event;
  if (!TakeEvent(event, dropInput, fortyColumns))
    return false;
  pending_ = event;
  return true;
}

}  // namespace dietix::platform
