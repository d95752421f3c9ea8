#include "platform/image_writers.h"

#include <gtest/gtest.h>

#include "platform/framebuffer.h"
#include "platform/png_writer.h"

namespace dietix::platform {
namespace {

TEST(ImageWriters, TmuxPassthroughWrapping) {
  EXPECT_EQ(WrapForTmux("\x1b_Gx\x1b\\"), "\x1bPtmux;\x1b\x1b_Gx\x1b\x1b\\\x1b\\");
}

std::vector<std::uint8_t> DecodeBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z')
      return c - 'A';
    if (c >= 'a' && c <= 'z')
      return c - 'a' + 26;
    if (c >= '0' && c <= '9')
      return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::vector<std::uint8_t> out;
  int bits = 0;
  int acc = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0)
      continue;
    acc = acc << 6 | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits & 255));
    }
  }
  return out;
}

TEST(ImageWriters, KittySendsThePalettePngInChunksPlacedInTheScreenCells) {
  Framebuffer fb;
  fb.SetFillColor(12);
  fb.Bar(10, 10, 200, 300);
  std::uint32_t seed = 1;  // enough noise for more than one chunk
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    fb.PutPixel(int(seed >> 8) % 640, int(seed >> 20) % 480, int(seed >> 4) % 16);
  }
  const auto writer = MakeKittyWriter(false);
  const std::string seq = writer->ShowSequence(fb.Pixels(), 120, 40, 1200, 800);
  ASSERT_EQ(seq.rfind("\x1b_Ga=T,f=100,", 0), 0u);
  EXPECT_NE(seq.find("c=80,r=25"), std::string::npos);
  std::string payload;
  int chunks = 0;
  std::size_t at = 0;
  bool lastHadMore = true;
  while ((at = seq.find("\x1b_G", at)) != std::string::npos) {
    const std::size_t semicolon = seq.find(';', at);
    const std::size_t end = seq.find("\x1b\\", at);
    const std::string keys = seq.substr(at, semicolon - at);
    lastHadMore = keys.find("m=1") != std::string::npos;
    EXPECT_LE(end - semicolon - 1, 4096u);
    payload += seq.substr(semicolon + 1, end - semicolon - 1);
    ++chunks;
    at = end;
  }
  EXPECT_GT(chunks, 1);
  EXPECT_FALSE(lastHadMore);
  const auto image = DecodePalettePng(DecodeBase64(payload));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  EXPECT_TRUE(std::equal(image->indices.begin(), image->indices.end(), fb.Pixels().begin()));
  EXPECT_EQ(writer->HideSequence(), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");

  const auto wrapped = MakeKittyWriter(true);
  EXPECT_EQ(wrapped->ShowSequence(fb.Pixels(), 80, 25, 0, 0).rfind("\x1bPtmux;\x1b\x1b_G", 0), 0u);
}

struct SizeCase {
  int columns, rows, pixelWidth, pixelHeight;
  int width, height;
};

TEST(ImageWriters, SixelFitsTheScreenCellsAboveTheLastRow) {
  const SizeCase cases[] = {
      {80, 25, 0, 0, 640, 480},        // pixel size unknown
      {80, 26, 800, 520, 666, 500},    // 10 x 20 cells: 800 x 500 available
      {80, 25, 800, 500, 640, 480},    // 24 rows available: 480 pixels high at most
      {100, 40, 1000, 800, 666, 500},  // larger terminal: the 80 x 25 cells
      {80, 25, 560, 400, 512, 384},    // small cells: scaled down to 7 x 16
      {80, 25, 804, 504, 640, 480},    // xterm's border of 2 counted in: still 10 x 20 cells
  };
  for (const SizeCase& c : cases) {
    int w = 0, h = 0;
    SixelTargetSize(c.columns, c.rows, c.pixelWidth, c.pixelHeight, w, h);
    EXPECT_EQ(w, c.width) << c.columns << "x" << c.rows << " " << c.pixelWidth;
    EXPECT_EQ(h, c.height) << c.columns << "x" << c.rows << " " << c.pixelWidth;
  }
}

// The size in the sixel's raster attributes ("1;1;width;height) for the given terminal.
std::string SixelRaster(ImageWriter& writer, int columns, int rows, int pixelWidth,
                        int pixelHeight) {
  Framebuffer fb;
  const std::string bytes =
      writer.ShowSequence(fb.Pixels(), columns, rows, pixelWidth, pixelHeight);
  const std::size_t at = bytes.find("\"1;1;");
  return at == std::string::npos ? "" : bytes.substr(at + 5, bytes.find('#', at) - at - 5);
}

TEST(ImageWriters, SixelSizeWithoutAPixelSizeAndWithinTheLimit) {
  // Started at 80 x 25 cells of 7 x 16 pixels; the pty tells no pixel size: the reported text
  // area fits the frame above the last row instead of letting 480 pixels scroll the screen.
  ReplyGeometry small;
  small.textWidth = 560;
  small.textHeight = 400;
  const auto writer = MakeSixelWriter(false, small, 80, 25);
  EXPECT_EQ(SixelRaster(*writer, 80, 25, 0, 0), "512;384");
  // Resized to 100 x 30 cells since: the same cells, now all 25 rows of them.
  EXPECT_EQ(SixelRaster(*writer, 100, 30, 0, 0), "533;400");
  // The pty's own size wins over the replies.
  EXPECT_EQ(SixelRaster(*writer, 80, 25, 800, 500), "640;480");
  // Large cells would make 1000 x 750, but the terminal shows at most 800 x 500.
  ReplyGeometry limited;
  limited.sixelMaxWidth = 800;
  limited.sixelMaxHeight = 500;
  EXPECT_EQ(SixelRaster(*MakeSixelWriter(false, limited, 80, 25), 80, 26, 1000, 780), "667;500");
  EXPECT_EQ(SixelRaster(*MakeSixelWriter(false, {}, 80, 25), 80, 26, 1000, 780), "960;720");
}

TEST(ImageWriters, SixelOfXtermStaysAboveTheLastRowWhateverItsBorder) {
  // xterm at 80 x 25 cells of 10 x 20 counts its inner border into the pty's pixel size and
  // reports the text area alone as its largest sixel: the frame keeps its 640 x 480 pixels,
  // the 24 rows above the last one, for any border.
  ReplyGeometry xterm;
  xterm.sixelMaxWidth = 800;
  xterm.sixelMaxHeight = 500;
  const auto writer = MakeSixelWriter(false, xterm, 80, 25);
  for (const int border : {0, 2, 5, 20, 50})
    EXPECT_EQ(SixelRaster(*writer, 80, 25, 800 + 2 * border, 500 + 2 * border), "640;480")
        << "border " << border;
}

}  // namespace
}  // namespace dietix::platform
