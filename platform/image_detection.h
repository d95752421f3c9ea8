// Which image protocol the terminal speaks, told by its replies to one query that the terminal
// backend sends once it has taken the terminal over. The replies come through the input
// decoder whenever they arrive (a slow link, or tmux passing them on late); the protocol is
// only needed at the first chart, when the backend asks for the writer. Everything here is
// pure, so the decision is tested from recorded replies without a terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image_writers.h"

namespace dietix::platform {

enum class ImageProtocol : std::uint8_t { None, Kitty, Sixel };

// The largest screen a terminal's text area can fill (8K UHD): a reported pixel size beyond it
// is cut to it, so a wrong or hostile reply cannot make a chart of billions of pixels.
inline constexpr int kLargestScreenWidth = 7680;
inline constexpr int kLargestScreenHeight = 4320;

// The bytes of the query: the kitty graphics query, the XTSMGRAPHICS queries for the sixel
// colour registers and geometry, the text area size in pixels (CSI 14 t) and, last, the
// primary device attributes (CSI c), whose reply every terminal sends after the others. Inside
// tmux all but the last are wrapped for passthrough to the outer terminal, and tmux answers
// the last itself.
std::string ImageQuery(bool tmux);

// Whether the replies hold the answer to the device attributes query ("ESC [ ? ... c").
bool RepliesComplete(std::string_view replies);

// Whether a reply came that only the terminal outside tmux gives (the kitty graphics reply,
// XTSMGRAPHICS): the wrapped query went through, so passthrough is on.
bool PassthroughAnswered(std::string_view replies);

// The protocol for what the terminal answered: kitty when its graphics reply says "OK", else
// sixel when the device attributes carry parameter 4, else none.
ImageProtocol ChooseImageProtocol(std::string_view replies);

// The pixel sizes told by the replies, each cut to the largest screen.
ReplyGeometry ParseReplyGeometry(std::string_view replies);

class ImageDetection {
 public:
  // `columns` x `rows`: the terminal's size in cells when the query is sent.
  ImageDetection(bool tmux, int columns, int rows) : tmux_(tmux), columns_(columns), rows_(rows) {}

  std::string Query() const { return ImageQuery(tmux_); }

  // One reply as the input decoder delimited it; replies that tell nothing of images are
  // dropped, and what is kept is bounded.
  void TakeReply(std::string_view reply);

  // Everything the query can bring has come: the device attributes, and inside tmux the
  // passthrough replies too.
  bool Settled() const;
  // The device attributes reply came: the terminal answers queries.
  bool Answered() const { return RepliesComplete(replies_); }

  // The writer for the protocol the replies name; null for none.
  std::unique_ptr<ImageWriter> MakeWriter() const;

 private:
  static constexpr std::size_t kKeptBytes = 4096;

  bool tmux_;
  int columns_;
  int rows_;
  std::string replies_;
};

}  // namespace dietix::platform
