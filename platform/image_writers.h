// The two image writers behind ImageWriter (platform/image_writer.h): kitty graphics and
// 16-colour sixel, and the sixel encoding and sizing they use. Pure: the bytes are tested
// without a terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/image_writer.h"
#include "platform/sixel_encoder.h"

namespace dietix::platform {

// What the replies tell of the terminal's pixels, 0 where nothing was told: the text area
// ("ESC [ 4 ; height ; width t", the answer to CSI 14 t) and the largest sixel image the
// terminal shows unclipped ("ESC [ ? 2 ; 0 ; width ; height S", XTSMGRAPHICS).
struct ReplyGeometry {
  int textWidth = 0;
  int textHeight = 0;
  int sixelMaxWidth = 0;
  int sixelMaxHeight = 0;
};
// The sequence wrapped for tmux passthrough: DCS tmux; with every ESC doubled, then ST.
std::string WrapForTmux(std::string_view sequence);

// The writers. With `tmux` set, every sequence they produce is wrapped for passthrough.
std::unique_ptr<ImageWriter> MakeKittyWriter(bool tmux);
// `geometry` and the terminal's size in cells when it was asked (`columns` x `rows`): the text
// area of the replies stands in for a pixel size that the terminal driver does not know (then
// scaled to the cells of the moment), and no image is made larger than the sixel limit.
std::unique_ptr<ImageWriter> MakeSixelWriter(bool tmux, ReplyGeometry geometry = {},
                                             int columns = 0, int rows = 0);

// The size that a 640 x 480 frame is scaled to so that it fits into the 80 x 25 cells of the
// screen and above the terminal's last row, which a sixel reaching it would scroll. The cells
// are taken as whole pixels (the rest of the pixel size is a border). Without a known pixel
// size the frame keeps its size.
void SixelTargetSize(int columns, int rows, int pixelWidth, int pixelHeight, int& outWidth,
                     int& outHeight);

// Scales width x height down, keeping the 4 : 3 shape, to fit maxWidth x maxHeight (a limit of
// 0 is no limit).
void FitSixelLimit(int maxWidth, int maxHeight, int& width, int& height);

}  // namespace dietix::platform
