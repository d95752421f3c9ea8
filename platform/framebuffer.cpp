#include "platform/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/graphics_font.h"

namespace dietix::platform {
namespace {

// Pixels per font unit at scale 1/1: capitals (21 units) become 7 pixels high.
constexpr double kUnitPixels = 1.0 / 3.0;

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// The pixel on the circle of radius r around (cx, cy) at `degrees`.
void PointAt(int cx, int cy, int r, double degrees, int& x, int& y) {
  const double a = degrees * std::numbers::pi / 180.0;
  x = cx + Round(r * std::cos(a));
  y = cy - Round(r * std::sin(a));
}

// Whether a pixel at (dx, dy) from the centre (dy upwards) lies in the closed sector from start
// to end degrees (0 <= start <= end <= 360), by the signs of the cross products with the two
// edge rays instead of an angle per pixel. Only pixels exactly on an edge ray could come out
// otherwise than by comparing angles, and the slice's outline is drawn over them.
class SectorTest {
 public:
  SectorTest(int start, int end) : span_(end - start) {
    const double s = start * std::numbers::pi / 180.0;
    const double e = end * std::numbers::pi / 180.0;
    sx_ = std::cos(s);
    sy_ = std::sin(s);
    ex_ = std::cos(e);
    ey_ = std::sin(e);
  }

  bool Contains(int dx, int dy) const {
    const double fromStart = sx_ * dy - sy_ * dx;  // >= 0: counter-clockwise of the start ray
    const double toEnd = dx * ey_ - dy * ex_;      // >= 0: clockwise of the end ray
    if (span_ == 0)
      return dx == 0 && dy == 0;  // the ray alone, which the outline covers
    if (span_ < 180)
      return fromStart >= 0 && toEnd >= 0;
    if (span_ == 180)
      return fromStart >= 0;
    return fromStart >= 0 || toEnd >= 0;
  }

 private:
  int span_;
  double sx_, sy_, ex_, ey_;
};

}  // namespace

Framebuffer::Framebuffer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), 0) {}

std::uint8_t Framebuffer::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0;
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Framebuffer::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(background_));
}

void Framebuffer::PutPixel(int x, int y, int color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  pixels_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(color & 15);
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  // Bresenham, both end points included.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(x1, y1, color_);
    if (x1 == x2 && y1 == y2)
      break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Framebuffer::Bar(int left, int top, int right, int bottom) {
  if (left > right)
    std::swap(left, right);
  if (top > bottom)
    std::swap(top, bottom);
  for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y)
    for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x)
      pixels_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(fillColor_);
}

void Framebuffer::Bar3D(int left, int top, int right, int bottom, int depth, bool topFace) {
  if (left > right)
    std::swap(left, right);
  if (top > bottom)
    std::swap(top, bottom);
  Bar(left, top, right, bottom);
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
  if (depth <= 0)
    return;
  const int rise = DepthRise(depth);
  Line(right, bottom, right + depth, bottom - rise);
  Line(right + depth, bottom - rise, right + depth, top - rise);
  if (topFace) {
    Line(right, top, right + depth, top - rise);
    Line(left, top, left + depth, top - rise);
    Line(left + depth, top - rise, right + depth, top - rise);
  }
}

void Framebuffer::PieSlice(int cx, int cy, int startAngle, int endAngle, int radius) {
  if (radius <= 0 || endAngle < startAngle)
    return;
  startAngle = std::clamp(startAngle, 0, 360);
  endAngle = std::clamp(endAngle, 0, 360);
  const bool whole = endAngle - startAngle >= 360;
  const SectorTest sector(startAngle, endAngle);
  // Inside the circle: dx^2 + dy^2 <= (radius + 0.5)^2, in whole numbers.
  const int limit = radius * radius + radius;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    const int dy = cy - y;
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int dx = x - cx;
      if (dx * dx + dy * dy > limit)
        continue;
      if (whole || sector.Contains(dx, dy))
        PutPixel(x, y, fillColor_);
    }
  }
  // Outline: the arc in steps short enough to leave no gaps, then the two radii.
  const int steps = std::max(1, Round((endAngle - startAngle) * radius * std::numbers::pi / 90));
  int px = 0;
  int py = 0;
  PointAt(cx, cy, radius, startAngle, px, py);
  for (int i = 1; i <= steps; ++i) {
    int x = 0;
    int y = 0;
    PointAt(cx, cy, radius, startAngle + (endAngle - startAngle) * double(i) / steps, x, y);
    Line(px, py, x, y);
    px = x;
    py = y;
  }
  if (!whole) {
    int x = 0;
    int y = 0;
    PointAt(cx, cy, radius, startAngle, x, y);
    Line(cx, cy, x, y);
    PointAt(cx, cy, radius, endAngle, x, y);
    Line(cx, cy, x, y);
  }
}

void Framebuffer::SetTextStyle(TextDirection direction, TextScale scale) {
  direction_ = direction;
  scale_ = scale;
  if (scale_.divX <= 0)
    scale_.divX = 1;
  if (scale_.divY <= 0)
    scale_.divY = 1;
}

double Framebuffer::AlongScale() const {
  return kUnitPixels * scale_.multX / scale_.divX;
}

double Framebuffer::AcrossScale() const {
  return kUnitPixels * scale_.multY / scale_.divY;
}

int Framebuffer::TextWidth(std::string_view text) const {
  int units = 0;
  for (unsigned char c : text) {
    const StrokeGlyph& g = kStrokeGlyphs[c].present ? kStrokeGlyphs[c] : kStrokeGlyphs[0x20];
    units += g.right - g.left;
  }
  return Round(units * AlongScale());
}

int Framebuffer::TextHeight() const {
  return Round((kFontBaseline - kFontCapTop) * AcrossScale());
}

void Framebuffer::OutTextXY(int x, int y, std::string_view text) {
  const double along = AlongScale();
  const double across = AcrossScale();
  const int length = TextWidth(text);
  // Maps a glyph point (pen position plus glyph x, glyph y) to the picture.
  auto map = [&](double u, double v, int& px, int& py) {
    if (direction_ == TextDirection::Horizontal) {
      px = x + Round(u * along);
      py = y + Round((v - kFontCapTop) * across);
    } else {
      px = x + Round((v - kFontCapTop) * across);
      py = y + length - Round(u * along);
    }
  };
  double pen = 0;
  for (unsigned char c : text) {
    const StrokeGlyph& g = kStrokeGlyphs[c].present ? kStrokeGlyphs[c] : kStrokeGlyphs[0x20];
    bool penDown = false;
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i + 1 < g.count; i += 2) {
      const std::int8_t gx = kStrokePoints[g.first + i];
      const std::int8_t gy = kStrokePoints[g.first + i + 1];
      if (gx == kPenUp) {
        penDown = false;
        continue;
      }
      int px = 0;
      int py = 0;
      map(pen + gx - g.left, gy, px, py);
      if (penDown)
        Line(lastX, lastY, px, py);
      lastX = px;
      lastY = py;
      penDown = true;
    }
    pen += g.right - g.left;
  }
}

}  // namespace dietix::platform
