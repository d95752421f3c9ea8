// The lettering of the chart font as the charts draw it: points on the baseline and one stroke
// weight for the Latin and the Cyrillic glyphs.
#include "platform/graphics_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "platform/framebuffer.h"

namespace dietix::platform {
namespace {

constexpr TextScale kChartScales[] = {{5, 4, 5, 4}, {10, 7, 10, 7}, {3, 2, 3, 2}};

struct InkBox {
  int top = 1 << 20;
  int bottom = -1;
  int left = 1 << 20;
  int right = -1;
  int pixels = 0;
};

InkBox Ink(const Framebuffer& fb) {
  InkBox box;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x)
      if (fb.PixelAt(x, y) != 0) {
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        ++box.pixels;
      }
  return box;
}

TEST(StrokeFont, PointsSitOnTheBaselineOfTheDigits) {
  // "36.1" must not read "36-1": the full stop, and the lower dot of the colon, end on the
  // lowest row of the digits and are no wider than a dot.
  for (const TextScale scale : kChartScales) {
    Framebuffer digits(80, 40);
    digits.SetTextStyle(TextDirection::Horizontal, scale);
    digits.OutTextXY(5, 5, "361");
    const int baselineRow = Ink(digits).bottom;
    for (const char* sign : {".", ":"}) {
      Framebuffer point(80, 40);
      point.SetTextStyle(TextDirection::Horizontal, scale);
      point.OutTextXY(5, 5, sign);
      const InkBox dot = Ink(point);
      ASSERT_GT(dot.pixels, 0) << sign << " at " << scale.multX << "/" << scale.divX;
      EXPECT_EQ(dot.bottom, baselineRow) << sign << " at " << scale.multX << "/" << scale.divX;
      EXPECT_LE(dot.right - dot.left, 1) << sign << " at " << scale.multX << "/" << scale.divX;
      if (std::string(sign) == ".") {
        EXPECT_GE(dot.top, baselineRow - 1) << "at " << scale.multX << "/" << scale.divX;
      }
    }
  }
}

// The share of a glyph's ink that lies in a filled 2 x 2 block of pixels, drawn at one pixel per
// font unit: a single stroke is a line one pixel wide and makes such blocks only where strokes
// meet at a narrow angle; two strokes side by side make them all along.
double DoubledInk(unsigned char code) {
  Framebuffer fb(90, 60);
  fb.SetTextStyle(TextDirection::Horizontal, {3, 1, 3, 1});
  fb.OutTextXY(20, 15, std::string(1, static_cast<char>(code)));
  auto on = [&](int x, int y) { return fb.PixelAt(x, y) != 0; };
  auto block = [&](int x, int y) {
    return on(x, y) && on(x + 1, y) && on(x, y + 1) && on(x + 1, y + 1);
  };
  int ink = 0;
  int doubled = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      if (!on(x, y))
        continue;
      ++ink;
      if (block(x, y) || block(x - 1, y) || block(x, y - 1) || block(x - 1, y - 1))
        ++doubled;
    }
  return ink == 0 ? 0 : double(doubled) / ink;
}

TEST(StrokeFont, EveryGlyphTheChartsUseHasOneStrokeWeight) {
  // Every letter, digit and sign of the chart texts, Latin and Cyrillic alike, drawn with the
  // weight of the simplex Latin (which stays below a fifth); a doubled Cyrillic stroke gives a
  // third or more. The full stop is a filled dot by design and is left out.
  const std::string glyphs = ToCp866(
      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789,:;%()-");
  for (const char c : glyphs) {
    const auto code = static_cast<unsigned char>(c);
    EXPECT_LE(DoubledInk(code), 0.25) << FromCp866(std::string(1, c));
  }
}

}  // namespace
}  // namespace dietix::platform
