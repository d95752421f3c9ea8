// The start-up question to the terminal about the image protocols it speaks, and the decision
// taken from its replies. Everything but DetectImageWriter is pure, so the decision is tested
// from recorded replies without a terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image_writers.h"

namespace dietix::platform {

enum class ImageProtocol : std::uint8_t { None, Kitty, Sixel };

// The bytes sent in one write at start-up: the kitty graphics query, the XTSMGRAPHICS queries
// for the sixel colour registers and geometry, the text area size in pixels (CSI 14 t) and,
// last, the primary device attributes (CSI c), whose reply every terminal sends.
std::string ImageQuery();

// Whether the replies read so far hold the answer to the device attributes query (a reply
// "ESC [ ? ... c"), after which nothing more is waited for.
bool RepliesComplete(std::string_view replies);

// The protocol to use for what the terminal answered: kitty when its graphics reply says "OK",
// else sixel when the device attributes carry parameter 4, else none.
ImageProtocol ChooseImageProtocol(std::string_view replies);

// Whether the value of tmux's allow-passthrough option lets sequences through to the outer
// terminal ("on" or "all").
bool TmuxPassthroughAllowed(std::string_view optionValue);

ReplyGeometry ParseReplyGeometry(std::string_view replies);

// Asks the terminal on `ttyFd` which image protocol it speaks; nothing when none.
std::unique_ptr<ImageWriter> DetectImageWriter(int ttyFd);

}  // namespace dietix::platform
