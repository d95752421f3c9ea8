// ImageWriter: turns a 640 x 480 frame of VGA colour indices into the bytes that make the
// terminal show it (kitty graphics or sixel), so the terminal backend need not know the
// protocols. Which one a terminal speaks is asked once at start-up, before the terminal
// backend takes the terminal over.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dietix::platform {

class ImageWriter {
 public:
  virtual ~ImageWriter() = default;
  // Bytes that draw the frame with its top-left corner at the terminal's top-left cell, scaled
  // to fit `columns` x `rows` cells of a terminal whose text area is pixelWidth x pixelHeight
  // pixels (0 when unknown).
  virtual std::string ShowSequence(std::span<const std::uint8_t> frame, int columns, int rows,
                                   int pixelWidth, int pixelHeight) = 0;
  // Bytes that take the image away again (empty when repainting the text covers it).
  virtual std::string HideSequence() = 0;
};

}  // namespace dietix::platform
