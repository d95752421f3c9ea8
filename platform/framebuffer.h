// Framebuffer: the graphics screen of the charts, a picture of colour indices 0-15 (640 x 480
// by default) with the drawing operations the charts use: clear, colours, lines, flat bars,
// bars with a 3-D side and top face, filled pie slices and text in the stroked font, written
// horizontally or vertically and scaled by fractions. It draws into memory only; showing the
// picture is the terminal's job (Terminal::ShowFrame), saving it the PNG writer's.
//
// Coordinates are pixels, x to the right and y downwards from the top-left corner; every
// rectangle and line includes both of its end points; drawing outside the picture is clipped.
// Colour numbers are those of the 16-colour text palette and are taken modulo 16.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace dietix::platform {

// The 16 colours of the VGA text palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

enum class TextDirection : std::uint8_t { Horizontal, Vertical };

// The font's size as two fractions: `multX / divX` along the writing direction and
// `multY / divY` across it. 1/1 gives capital letters 7 pixels high.
struct TextScale {
  int multX = 1;
  int divX = 1;
  int multY = 1;
  int divY = 1;
};

class Framebuffer {
 public:
  explicit Framebuffer(int width = kFrameWidth, int height = kFrameHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  // The colour index at (x, y); 0 outside the picture.
  std::uint8_t PixelAt(int x, int y) const;

  void SetColor(int color) { color_ = color & 15; }          // lines, outlines, text
  void SetFillColor(int color) { fillColor_ = color & 15; }  // bars and slices
  void SetBackground(int color) { background_ = color & 15; }
  int Color() const { return color_; }
  int FillColor() const { return fillColor_; }
  int Background() const { return background_; }

  // Fills the whole picture with the background colour.
  void Clear();
  void PutPixel(int x, int y, int color);
  void Line(int x1, int y1, int x2, int y2);
  // A rectangle filled with the fill colour, without outline.
  void Bar(int left, int top, int right, int bottom);
  // A bar: the front rectangle filled with the fill colour and outlined in the drawing
  // colour, and, for depth > 0, the outline of its right side (and with topFace of its top)
  // receding by `depth` pixels to the right and DepthRise(depth) pixels upwards.
  void Bar3D(int left, int top, int right, int bottom, int depth, bool topFace);
  static int DepthRise(int depth) { return depth * 3 / 4; }
  // The sector of the circle around (cx, cy) from startAngle to endAngle (degrees, counted
  // counter-clockwise from the 3 o'clock direction, 0 <= start <= end <= 360), filled with
  // the fill colour and outlined (its arc and both radii) in the drawing colour.
  void PieSlice(int cx, int cy, int startAngle, int endAngle, int radius);

  void SetTextStyle(TextDirection direction, TextScale scale);
  // Writes CP866 text in the drawing colour with the top-left corner of its box at (x, y).
  // Vertical text reads upwards: its first character at the bottom of the box.
  void OutTextXY(int x, int y, std::string_view text);
  // Length of the text along the writing direction, and the capital height across it.
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

 private:
  double AlongScale() const;
  double AcrossScale() const;

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  int color_ = 15;
  int fillColor_ = 15;
  int background_ = 0;
  TextDirection direction_ = TextDirection::Horizontal;
  TextScale scale_{};
};

}  // namespace dietix::platform
