// The image protocols behind ImageWriter (platform/image_writer.h): the start-up question to
// the terminal, the decision taken from its replies, and the two writers (kitty graphics and
// 16-colour sixel). Everything but DetectImageWriter is pure, so the decision and the bytes
// are tested from recorded replies without a terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/image_writer.h"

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

// The sequence wrapped for tmux passthrough: DCS tmux; with every ESC doubled, then ST.
std::string WrapForTmux(std::string_view sequence);

// What the replies tell of the terminal's pixels, 0 where nothing was told: the text area
// ("ESC [ 4 ; height ; width t", the answer to CSI 14 t) and the largest sixel image the
// terminal shows unclipped ("ESC [ ? 2 ; 0 ; width ; height S", XTSMGRAPHICS).
struct ReplyGeometry {
  int textWidth = 0;
  int textHeight = 0;
  int sixelMaxWidth = 0;
  int sixelMaxHeight = 0;
};
ReplyGeometry ParseReplyGeometry(std::string_view replies);

// The writers. With `tmux` set, every sequence they produce is wrapped for passthrough.
std::unique_ptr<ImageWriter> MakeKittyWriter(bool tmux);
// `geometry` and the terminal's size in cells when it was asked (`columns` x `rows`): the text
// area of the replies stands in for a pixel size that the terminal driver does not know (then
// scaled to the cells of the moment), and no image is made larger than the sixel limit.
std::unique_ptr<ImageWriter> MakeSixelWriter(bool tmux, ReplyGeometry geometry = {},
                                             int columns = 0, int rows = 0);

// A frame of width x height colour indices as a sixel image of outWidth x outHeight pixels
// (nearest-neighbour scaled) with the 16 VGA colours as its palette.
std::string EncodeSixel(std::span<const std::uint8_t> frame, int width, int height, int outWidth,
                        int outHeight);

// The size that a 640 x 480 frame is scaled to so that it
// fits into the 80 x 25 cells of the screen and above the terminal's last row, which a sixel
// reaching it would scroll. Without a known pixel size the frame keeps its size.
void SixelTargetSize(int columns, int rows, int pixelWidth, int pixelHeight, int& outWidth,
                     int& outHeight);

// Scales width x height down, keeping the 4 : 3 shape, to fit maxWidth x maxHeight (a limit of
// 0 is no limit).
void FitSixelLimit(int maxWidth, int maxHeight, int& width, int& height);

}  // namespace dietix::platform
