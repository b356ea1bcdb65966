#include "engine/render/PngHalving.hpp"

#include <SDL.h>

#ifdef TM_HAVE_LIBPNG
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>
#endif

namespace eng {

#ifdef TM_HAVE_LIBPNG
namespace {

struct Source {
  const unsigned char* data;
  std::size_t size;
  std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->size - source->at < length) png_error(png, "the file ends early");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// Warnings (an unknown chunk, say) change nothing in the pixels.
void quiet_warning(png_structp, png_const_charp) {}

// Two rows of RGBA into one of half their width.
void halve_pair(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p[4] = {top + 8 * x, top + 8 * x + 4, bottom + 8 * x, bottom + 8 * x + 4};
    std::uint8_t* dst = out + 4 * x;
    if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
      // All four opaque, as most of a picture is: the weighted sum below comes to the plain mean,
      // rounded the same way, without its three divisions.
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
      dst[3] = 255;
      continue;
    }
    int alpha = 0, colour[3] = {0, 0, 0};
    for (const std::uint8_t* q : p) {
      alpha += q[3];
      for (int c = 0; c < 3; ++c) colour[c] += q[c] * q[3];
    }
    for (int c = 0; c < 3; ++c) dst[c] = alpha > 0 ? static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha) : 0;
    dst[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
  }
}

// Kept apart from decode() so that nothing with a destructor lives between setjmp and a longjmp.
bool read_halved(png_structp png, png_infop info, SDL_Surface*& out, std::vector<std::uint8_t>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0 || width > 16384 || height > 16384 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    return false;
  }
  // Whatever the file holds becomes 8-bit RGBA, as SDL_image's reading gives it.
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;
  out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width / 2), static_cast<int>(height / 2), 32,
                                       SDL_PIXELFORMAT_RGBA32);
  if (!out) return false;
  std::uint8_t* top = rows.data();
  std::uint8_t* bottom = rows.data() + static_cast<std::size_t>(width) * 4;
  for (png_uint_32 y = 0; y < height / 2; ++y) {
    png_read_row(png, top, nullptr);
    png_read_row(png, bottom, nullptr);
    halve_pair(top, bottom, static_cast<std::uint8_t*>(out->pixels) + static_cast<std::size_t>(y) * out->pitch,
               static_cast<int>(width / 2));
  }
  return true;
}

}  // namespace

SDL_Surface* PngHalving::decode(const unsigned char* data, std::size_t size) {
  if (size < 33 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  // The width from the header, to size the two rows before reading starts.
  const std::uint32_t width = (std::uint32_t(data[16]) << 24) | (std::uint32_t(data[17]) << 16) |
                              (std::uint32_t(data[18]) << 8) | std::uint32_t(data[19]);
  if (width == 0 || width > 16384) return nullptr;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 8);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet_warning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  Source source{data, size, 0};
  png_set_read_fn(png, &source, read_from_memory);
  SDL_Surface* out = nullptr;
  const bool read = read_halved(png, info, out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read && out) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  return out;
}

#else

SDL_Surface* PngHalving::decode(const unsigned char*, std::size_t) { return nullptr; }

#endif

}  // namespace eng
