#include "platform/image_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/png_writer.h"
#include "platform/sixel_encoder.h"

namespace dietix::platform {
namespace {

constexpr std::string_view kEsc = "\x1b";

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t b0 = bytes[i];
    const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const std::uint32_t v = b0 << 16 | b1 << 8 | b2;
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

class KittyWriter : public ImageWriter {
 public:
  explicit KittyWriter(bool tmux) : tmux_(tmux) {}

  std::string ShowSequence(std::span<const std::uint8_t> frame, int columns, int rows, int,
                           int) override {
    const std::vector<std::uint8_t> png = EncodePalettePng(frame, kFrameWidth, kFrameHeight);
    if (png.empty())
      return {};
    const std::string payload = Base64(png);
    // Image 1 replaces the one shown before; q=2 keeps the terminal from answering (its
    // answers would arrive as keys), C=1 leaves the cursor where it is.
    const int c = std::min(columns > 0 ? columns : 80, 80);
    const int r = std::min(rows > 0 ? rows : 25, 25);
    constexpr std::size_t kChunk = 4096;
    std::string out;
    for (std::size_t at = 0; at < payload.size(); at += kChunk) {
      const bool more = at + kChunk < payload.size();
      std::string piece = "\x1b_G";
      if (at == 0)
        piece +=
            "a=T,f=100,t=d,i=1,q=2,C=1,c=" + std::to_string(c) + ",r=" + std::to_string(r) + ",";
      piece += more ? "m=1;" : "m=0;";
      piece += payload.substr(at, kChunk);
      piece += "\x1b\\";
      out += tmux_ ? WrapForTmux(piece) : piece;
    }
    return out;
  }

  std::string HideSequence() override {
    const std::string seq = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";
    return tmux_ ? WrapForTmux(seq) : seq;
  }

 private:
  bool tmux_;
};

class SixelWriter : public ImageWriter {
 public:
  SixelWriter(bool tmux, ReplyGeometry geometry, int columns, int rows)
      : tmux_(tmux), geometry_(geometry), columns_(columns), rows_(rows) {}

  std::string ShowSequence(std::span<const std::uint8_t> frame, int columns, int rows,
                           int pixelWidth, int pixelHeight) override {
    // Without a pixel size from the terminal driver (some ptys leave it 0) the text area the
    // terminal reported at start-up gives the cell size; an unscaled frame would scroll the
    // screen where the cells are small.
    if ((pixelWidth <= 0 || pixelHeight <= 0) && geometry_.textWidth > 0 &&
        geometry_.textHeight > 0 && columns_ > 0 && rows_ > 0) {
      pixelWidth = static_cast<int>(std::int64_t(geometry_.textWidth) * columns / columns_);
      pixelHeight = static_cast<int>(std::int64_t(geometry_.textHeight) * rows / rows_);
    }
    // The pty's pixel size may count the window's inner border as well (xterm's, 2 pixels by
    // default, makes 804 x 504 of 80 x 25 cells of 10 x 20), and xterm reports the text area
    // without it as its largest sixel image: a pixel size larger than that limit by the same
    // amount across and down is the limit plus a border all round.
    const int excessWidth = pixelWidth - geometry_.sixelMaxWidth;
    const int excessHeight = pixelHeight - geometry_.sixelMaxHeight;
    if (geometry_.sixelMaxWidth > 0 && geometry_.sixelMaxHeight > 0 && excessWidth > 0 &&
        excessWidth == excessHeight) {
      pixelWidth = geometry_.sixelMaxWidth;
      pixelHeight = geometry_.sixelMaxHeight;
    }
    int w = 0;
    int h = 0;
    SixelTargetSize(columns, rows, pixelWidth, pixelHeight, w, h);
    // A terminal clips a sixel image beyond its limit: scale it down instead.
    FitSixelLimit(geometry_.sixelMaxWidth, geometry_.sixelMaxHeight, w, h);
    const std::string seq = EncodeSixel(frame, kFrameWidth, kFrameHeight, w, h);
    return tmux_ ? WrapForTmux(seq) : seq;
  }

  // The text repainted over the image takes it away.
  std::string HideSequence() override { return {}; }

 private:
  bool tmux_;
  ReplyGeometry geometry_;
  int columns_;
  int rows_;
};

}  // namespace

std::string WrapForTmux(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  for (char ch : sequence) {
    if (ch == '\x1b')
      out += kEsc;
    out += ch;
  }
  out += "\x1b\\";
  return out;
}

std::unique_ptr<ImageWriter> MakeKittyWriter(bool tmux) {
  return std::make_unique<KittyWriter>(tmux);
}

std::unique_ptr<ImageWriter> MakeSixelWriter(bool tmux, ReplyGeometry geometry, int columns,
                                             int rows) {
  return std::make_unique<SixelWriter>(tmux, geometry, columns, rows);
}

void FitSixelLimit(int maxWidth, int maxHeight, int& width, int& height) {
  if (maxWidth <= 0 || maxHeight <= 0 || width <= 0 || height <= 0 ||
      (width <= maxWidth && height <= maxHeight))
    return;
  const double scale = std::min(double(maxWidth) / width, double(maxHeight) / height);
  width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, maxWidth);
  height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, maxHeight);
}

void SixelTargetSize(int columns, int rows, int pixelWidth, int pixelHeight, int& outWidth,
                     int& outHeight) {
  outWidth = kFrameWidth;
  outHeight = kFrameHeight;
  if (columns <= 0 || rows <= 1 || pixelWidth <= 0 || pixelHeight <= 0)
    return;
  // Cells are whole pixels: what a division leaves over is the window's border, which an image
  // counted into the cells would push past the last row.
  const double cellWidth = pixelWidth / columns;
  const double cellHeight = pixelHeight / rows;
  // The screen's 80 x 25 cells, but never the terminal's last row.
  const double availWidth = cellWidth * std::min(columns, 80);
  const double availHeight = cellHeight * std::min(rows - 1, 25);
  const double scale = std::min(availWidth / kFrameWidth, availHeight / kFrameHeight);
  outWidth = std::max(1, static_cast<int>(kFrameWidth * scale));
  outHeight = std::max(1, static_cast<int>(kFrameHeight * scale));
}

}  // namespace dietix::platform
