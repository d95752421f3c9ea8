#include "platform/image_detection.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/image_writers.h"

namespace dietix::platform {
namespace {

// The parameters of every "ESC [ ? p1 ; p2 ... c" reply in the text.
std::vector<std::vector<int>> DeviceAttributeReplies(std::string_view text) {
  std::vector<std::vector<int>> replies;
  std::size_t at = 0;
  while ((at = text.find("\x1b[?", at)) != std::string_view::npos) {
    std::size_t i = at + 3;
    std::vector<int> params;
    int value = 0;
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) {
      if (text[i] == ';') {
        params.push_back(digits ? value : 0);
        value = 0;
        digits = false;
      } else {
        value = value * 10 + (text[i] - '0');
        digits = true;
      }
      ++i;
    }
    if (i < text.size() && text[i] == 'c') {
      params.push_back(digits ? value : 0);
      replies.push_back(params);
    }
    at = i;
  }
  return replies;
}

// Whether a kitty graphics reply (ESC _ G ... ; OK ESC \) is in the text.
bool KittyAnsweredOk(std::string_view text) {
  std::size_t at = 0;
  while ((at = text.find("\x1b_G", at)) != std::string_view::npos) {
    const std::size_t end = text.find("\x1b\\", at);
    if (end == std::string_view::npos)
      return false;
    const std::string_view body = text.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    if (semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK")
      return true;
    at = end;
  }
  return false;
}

// The numbers of every "ESC [ <prefix> n1 ; n2 ... <final>" in the text.
std::vector<std::vector<int>> NumericReplies(std::string_view text, std::string_view prefix,
                                             char final) {
  std::vector<std::vector<int>> replies;
  const std::string start = std::string("\x1b[") + std::string(prefix);
  std::size_t at = 0;
  while ((at = text.find(start, at)) != std::string_view::npos) {
    std::size_t i = at + start.size();
    std::vector<int> params;
    long value = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) {
      if (text[i] == ';') {
        params.push_back(static_cast<int>(value));
        value = 0;
      } else if (value < 100000) {
        value = value * 10 + (text[i] - '0');
      }
      ++i;
    }
    if (i < text.size() && text[i] == final) {
      params.push_back(static_cast<int>(value));
      replies.push_back(params);
    }
    at = i;
  }
  return replies;
}

}  // namespace

std::string ImageQuery() {
  return std::string("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\") + "\x1b[?1;1;0S" +
         "\x1b[?2;1;0S" + "\x1b[14t" + "\x1b[c";
}

bool RepliesComplete(std::string_view replies) {
  return !DeviceAttributeReplies(replies).empty();
}

ImageProtocol ChooseImageProtocol(std::string_view replies) {
  if (KittyAnsweredOk(replies))
    return ImageProtocol::Kitty;
  for (const std::vector<int>& params : DeviceAttributeReplies(replies))
    if (std::find(params.begin(), params.end(), 4) != params.end())
      return ImageProtocol::Sixel;
  return ImageProtocol::None;
}

bool TmuxPassthroughAllowed(std::string_view optionValue) {
  while (!optionValue.empty() &&
         (optionValue.back() == '\n' || optionValue.back() == '\r' || optionValue.back() == ' '))
    optionValue.remove_suffix(1);
  return optionValue == "on" || optionValue == "all";
}

ReplyGeometry ParseReplyGeometry(std::string_view replies) {
  ReplyGeometry geometry;
  for (const std::vector<int>& p : NumericReplies(replies, "4;", 't'))
    if (p.size() == 2 && p[0] > 0 && p[1] > 0) {
      geometry.textHeight = p[0];
      geometry.textWidth = p[1];
    }
  // Item 2 (geometry), status 0 (success), then width and height.
  for (const std::vector<int>& p : NumericReplies(replies, "?2;", 'S'))
    if (p.size() == 3 && p[0] == 0 && p[1] > 0 && p[2] > 0) {
      geometry.sixelMaxWidth = p[1];
      geometry.sixelMaxHeight = p[2];
    }
  return geometry;
}

std::unique_ptr<ImageWriter> DetectImageWriter(int ttyFd) {
  if (ttyFd < 0 || !isatty(ttyFd))
    return nullptr;
  const char* tmuxVariable = std::getenv("TMUX");
  const bool tmux = tmuxVariable != nullptr && *tmuxVariable != '\0';
  if (tmux) {
    // Without passthrough tmux would swallow the images: the charts go to files then.
    std::string value;
    if (FILE* pipe = popen("tmux show-options -gqv allow-passthrough 2>/dev/null", "r")) {
      char buffer[64];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        value += buffer;
      pclose(pipe);
    }
    if (!TmuxPassthroughAllowed(value))
      return nullptr;
  }

  termios saved{};
  if (tcgetattr(ttyFd, &saved) != 0)
    return nullptr;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(ttyFd, TCSANOW, &raw);

  // Inside tmux the questions go through to the outer terminal, and tmux itself answers the
  // device attributes query sent plainly after them, which ends the wait.
  std::string query = ImageQuery();
  if (tmux) {
    const std::size_t attributes = query.rfind("\x1b[c");
    query = WrapForTmux(query.substr(0, attributes)) + query.substr(attributes);
  }
  std::string replies;
  if (write(ttyFd, query.data(), query.size()) == static_cast<ssize_t>(query.size())) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!RepliesComplete(replies)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0)
        break;
      pollfd fd{ttyFd, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left)) <= 0)
        break;
      char buffer[256];
      const ssize_t got = read(ttyFd, buffer, sizeof buffer);
      if (got <= 0)
        break;
      replies.append(buffer, static_cast<std::size_t>(got));
    }
  }
  tcsetattr(ttyFd, TCSANOW, &saved);

  switch (ChooseImageProtocol(replies)) {
    case ImageProtocol::Kitty:
      return MakeKittyWriter(tmux);
    case ImageProtocol::Sixel: {
      winsize size{};
      const bool sized = ioctl(ttyFd, TIOCGWINSZ, &size) == 0;
      return MakeSixelWriter(tmux, ParseReplyGeometry(replies), sized ? size.ws_col : 0,
                             sized ? size.ws_row : 0);
    }
    case ImageProtocol::None:
      break;
  }
  return nullptr;
}

}  // namespace dietix::platform
