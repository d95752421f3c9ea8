#include "platform/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/framebuffer.h"

namespace dietix::platform {
namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Errors end the call through its setjmp; warnings are of no use to anyone here.
void QuietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

struct ReadCursor {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<ReadCursor*>(png_get_io_ptr(png));
  if (in->size - in->at < length)
    png_error(png, "truncated");
  std::memcpy(data, in->data + in->at, length);
  in->at += length;
}

// The libpng calls proper. libpng reports errors by longjmp, so nothing with a destructor
// lives in these frames; `rows` is packed by the caller.
bool WritePng(std::vector<std::uint8_t>* out, const std::uint8_t* packed, int width, int height,
              int stride) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToVector, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kVgaPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kVgaPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kVgaPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, packed + static_cast<std::size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadPng(ReadCursor* in, IndexedImage* image) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, in, ReadFromSpan);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_image_width(png, info) > 4096 || png_get_image_height(png, info) > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_packing(png);  // one index per byte
  png_read_update_info(png, info);
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  image->indices.resize(static_cast<std::size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y)
    png_read_row(png, image->indices.data() + static_cast<std::size_t>(y) * image->width, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePalettePng(std::span<const std::uint8_t> indices, int width,
                                           int height) {
  if (width <= 0 || height <= 0 ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  // Two pixels a byte, the left one in the high nibble.
  const int stride = (width + 1) / 2;
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = indices[static_cast<std::size_t>(y) * width + x] & 15;
      packed[static_cast<std::size_t>(y) * stride + x / 2] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? v << 4 : v);
    }
  std::vector<std::uint8_t> out;
  if (!WritePng(&out, packed.data(), width, height, stride))
    return {};
  return out;
}

std::optional<IndexedImage> DecodePalettePng(std::span<const std::uint8_t> png) {
  ReadCursor in{png.data(), png.size(), 0};
  IndexedImage image;
  if (!ReadPng(&in, &image))
    return std::nullopt;
  return image;
}

}  // namespace dietix::platform
