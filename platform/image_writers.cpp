#include "platform/image_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/png_writer.h"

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

void AppendRun(std::string& out, char ch, int count) {
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += ch;
  } else {
    out.append(static_cast<std::size_t>(count), ch);
  }
}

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
  const double cellWidth = double(pixelWidth) / columns;
  const double cellHeight = double(pixelHeight) / rows;
  // The screen's 80 x 25 cells, but never the terminal's last row.
  const double availWidth = cellWidth * std::min(columns, 80);
  const double availHeight = cellHeight * std::min(rows - 1, 25);
  const double scale = std::min(availWidth / kFrameWidth, availHeight / kFrameHeight);
  outWidth = std::max(1, static_cast<int>(kFrameWidth * scale));
  outHeight = std::max(1, static_cast<int>(kFrameHeight * scale));
}

std::string EncodeSixel(std::span<const std::uint8_t> frame, int width, int height, int outWidth,
                        int outHeight) {
  if (width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0 ||
      frame.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  std::vector<int> sourceX(static_cast<std::size_t>(outWidth));
  for (int x = 0; x < outWidth; ++x)
    sourceX[static_cast<std::size_t>(x)] = static_cast<int>(std::int64_t(x) * width / outWidth);
  auto pixel = [&](int x, int y) {
    const int sy = static_cast<int>(std::int64_t(y) * height / outHeight);
    return frame[static_cast<std::size_t>(sy) * width + sourceX[static_cast<std::size_t>(x)]] & 15;
  };
  std::string out =
      "\x1bP0;1;0q\"1;1;" + std::to_string(outWidth) + ";" + std::to_string(outHeight);
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = kVgaPalette[i];
    auto percent = [](std::uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
    out += "#" + std::to_string(i) + ";2;" + percent(rgb >> 16 & 255) + ";" +
           percent(rgb >> 8 & 255) + ";" + percent(rgb & 255);
  }
  std::vector<std::array<std::uint8_t, 16>> bits(static_cast<std::size_t>(outWidth));
  for (int band = 0; band < outHeight; band += 6) {
    std::array<bool, 16> used{};
    for (auto& column : bits)
      column.fill(0);
    for (int dy = 0; dy < 6 && band + dy < outHeight; ++dy)
      for (int x = 0; x < outWidth; ++x) {
        const int c = pixel(x, band + dy);
        bits[static_cast<std::size_t>(x)][static_cast<std::size_t>(c)] |=
            static_cast<std::uint8_t>(1 << dy);
        used[static_cast<std::size_t>(c)] = true;
      }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!used[static_cast<std::size_t>(c)])
        continue;
      if (!first)
        out += '$';
      first = false;
      out += "#" + std::to_string(c);
      char run = 0;
      int count = 0;
      for (int x = 0; x < outWidth; ++x) {
        const char ch =
            static_cast<char>('?' + bits[static_cast<std::size_t>(x)][static_cast<std::size_t>(c)]);
        if (ch == run) {
          ++count;
          continue;
        }
        AppendRun(out, run, count);
        run = ch;
        count = 1;
      }
      AppendRun(out, run, count);
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace dietix::platform
