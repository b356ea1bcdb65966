/*
 * Decodes pictures into plain RGBA bytes, resamples them, compares them and writes them as PNG.
 * Loading reads the whole file into memory, lets SDL_image decode it, copies the surface into the
 * image's own buffer and then parses the same bytes again for the density, which the surface does
 * not carry. The header parsers use no SDL and need only the start of a file, so a size can be had
 * without decoding. Both resamplers weight colours by alpha and build a new image, leaving the
 * source as it was.
 */
#include "engine/render/Image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/DebugLog.hpp"
#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"

namespace eng {

// The buffer is sized from the clamped members, which works because _pixels is declared after
// them; a negative side therefore gives an empty buffer.
Image::Image(int width, int height, int density)
    : _width(std::max(0, width)), _height(std::max(0, height)), _density(std::max(1, density)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

std::uint32_t Image::pixel(int x, int y) const {
  // There is no bounds check: x and y must lie inside the picture. The index is worked out in
  // size_t so that a large picture does not overflow int.
  const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Image::set_pixel(int x, int y, std::uint32_t rgba) {
  std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = std::uint8_t(rgba >> 24);
  p[1] = std::uint8_t(rgba >> 16);
  p[2] = std::uint8_t(rgba >> 8);
  p[3] = std::uint8_t(rgba);
}

Image Image::from_surface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be wider than its pixels, while
    // the image's rows are packed.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(rgba->w) * 4, image._pixels.begin() + static_cast<long>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

Image Image::load(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The stream only points into bytes, which must outlive the decoding; the final 1 makes
  // SDL_image close the stream, on failure as well.
  SDL_Surface* surface = bytes.empty() ? nullptr : IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!surface) {
    DebugLog::once(path, "picture: cannot read " + path + ": " + (bytes.empty() ? "no such file" : IMG_GetError()));
    return {};
  }
  Image image = from_surface(surface);
  SDL_FreeSurface(surface);
  image.set_density(png_header(bytes.data(), bytes.size()).density);
  return image;
}

Image Image::load_asset(const std::string& asset_path) { return load(Assets::path(asset_path)); }

namespace {

// The segments before the scan: the size from the frame header, the density from the mark.
Image::PngHeader jpeg_header(const unsigned char* data, std::size_t size) {
  const auto be16 = [data](std::size_t at) { return (int(data[at]) << 8) | int(data[at + 1]); };
  Image::PngHeader header;
  int density = 1;
  // Starts after the two-byte start marker. A segment's length counts its own two bytes but not
  // the marker's, hence the step of 2 + length.
  for (std::size_t at = 2; at + 4 <= size && data[at] == 0xFF;) {
    const unsigned char marker = data[at + 1];
    const std::size_t length = static_cast<std::size_t>(be16(at + 2));
    if (marker == 0xDA || marker == 0xD9 || length < 2) break;
    // Length 7 is the two length bytes, the four letters and one byte of density, which so lies at
    // offset 8.
    if (marker == 0xFE && length == 7 && at + 9 <= size && std::memcmp(data + at + 4, "deNs", 4) == 0) {
      density = std::max(1, int(data[at + 8]));
    }
    // Baseline, extended and progressive frames (not the DHT, JPG and DAC markers among them).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && at + 9 <= size) {
      // The frame holds one byte of sample precision before the height. Returning here means that
      // a density mark counts only if it comes before the frame.
      header.height = be16(at + 5);
      header.width = be16(at + 7);
      header.density = density;
      return header;
    }
    at += 2 + length;
  }
  return {};
}

}  // namespace

Image::PngHeader Image::png_header(const unsigned char* data, std::size_t size) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return jpeg_header(data, size);
  // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk (length 4, type 4, data 13,
  // checksum 4), so the reads at 16 and 20 stay inside.
  if (size < 33 || !std::equal(signature, signature + 8, data)) return {};
  const auto be32 = [data](std::size_t at) {
    return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) | (std::uint32_t(data[at + 2]) << 8) |
           std::uint32_t(data[at + 3]);
  };
  PngHeader header;
  header.width = static_cast<int>(be32(16));
  header.height = static_cast<int>(be32(20));
  header.density = 1;
  // The bake puts its mark right after the header, but other ancillary chunks may come first.
  std::size_t at = 33;
  while (at + 12 <= size && std::memcmp(data + at + 4, "IDAT", 4) != 0) {
    const std::uint32_t length = be32(at);
    if (length == 1 && std::memcmp(data + at + 4, "deNs", 4) == 0) {
      header.density = std::max(1, int(data[at + 8]));
      break;
    }
    // The loop condition keeps this subtraction from wrapping, and comparing this way avoids
    // adding an untrusted length to at. A chunk that runs past the given bytes ends the search
    // with density 1.
    if (length > size - at - 12) break;
    at += 12 + length;
  }
  return header;
}

Image::PngHeader Image::png_header(const std::string& path) {
  // The header and the chunks the bake writes before the pixels fit well within this (a JPEG's
  // frame header comes after its quantisation tables).
  unsigned char head[1024] = {};
  std::ifstream in(utf8_path(path), std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // Only the bytes really read are passed on: a short file is judged by its true length, and one
  // that cannot be opened gives 0 bytes and so an all-zero header.
  return png_header(head, static_cast<std::size_t>(in.gcount()));
}

bool Image::save_png(const std::string& path) const {
  if (empty()) return false;
  // The surface borrows the pixels instead of copying them, so freeing it leaves them alone;
  // saving only reads them, which is why the const_cast does no harm.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.data()), _width, _height,
                                                            32, _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

Image Image::resize_bilinear(const Image& source, int width, int height) {
  if (width <= 0 || height <= 0 || source.empty()) return {};
  Image out(width, height, source._density);
  const double sx = static_cast<double>(source._width) / width;
  const double sy = static_cast<double>(source._height) / height;
  const auto at = [&source](int x, int y) { return &source._pixels[(static_cast<size_t>(y) * source._width + x) * 4]; };
  // Every row samples the same columns: they are worked out once.
  struct Column {
    int x0, x1;
    double tx;
  };
  std::vector<Column> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    // Maps the centre of an output pixel to source coordinates. Going from 4 pixels to 2, sx is 2
    // and x = 1 gives 1.5 * 2 - 0.5 = 2.5: columns 2 and 3, half each. The clamp makes the
    // outermost pixels repeat at the edges.
    const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, source._width - 1.0);
    const int x0 = static_cast<int>(fx);
    columns[static_cast<std::size_t>(x)] = {x0, std::min(x0 + 1, source._width - 1), fx - x0};
  }
  for (int y = 0; y < height; ++y) {
    const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, source._height - 1.0);
    const int y0 = static_cast<int>(fy);
    const int y1 = std::min(y0 + 1, source._height - 1);
    const double ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      const auto [x0, x1, tx] = columns[static_cast<std::size_t>(x)];
      const std::uint8_t* corner[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
      const double weight[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      double alpha = 0, colour[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const double wa = weight[k] * corner[k][3];
        alpha += wa;
        for (int c = 0; c < 3; ++c) colour[c] += wa * corner[k][c];
      }
      std::uint8_t* dst = &out._pixels[(static_cast<size_t>(y) * width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Dividing by the summed alpha undoes the weighting and gives straight colour again; where
        // all four corners are transparent there is no colour to recover, and black is stored.
        const double v = alpha > 0 ? colour[c] / alpha : 0.0;
        dst[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
      dst[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
    }
  }
  return out;
}

Image Image::halve(const Image& source) {
  if (source.empty()) return {};
  // Rounded up, so a width of 5 gives 3 and the last output column averages the single source
  // column left.
  const int width = (source._width + 1) / 2, height = (source._height + 1) / 2;
  Image out(width, height, source._density >= 2 ? source._density / 2 : 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer sums: the same block always gives the same pixel, and a flat area stays flat.
      int count = 0, alpha = 0, colour[3] = {0, 0, 0};
      for (int sy = 2 * y; sy < std::min(2 * y + 2, source._height); ++sy) {
        for (int sx = 2 * x; sx < std::min(2 * x + 2, source._width); ++sx) {
          const std::uint8_t* p = &source._pixels[(static_cast<size_t>(sy) * source._width + sx) * 4];
          ++count;
          alpha += p[3];
          for (int c = 0; c < 3; ++c) colour[c] += p[c] * p[3];
        }
      }
      std::uint8_t* dst = &out._pixels[(static_cast<size_t>(y) * width + x) * 4];
      // Adding half the divisor rounds to nearest. One opaque pixel of value 200 beside three
      // transparent ones sums to 51000 over alpha 255, which gives 200 again, while the alpha
      // becomes (255 + 2) / 4 = 64.
      for (int c = 0; c < 3; ++c) dst[c] = alpha > 0 ? static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha) : 0;
      dst[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    }
  }
  return out;
}

Image::Difference Image::compare(const Image& a, const Image& b, int tolerance) {
  Difference d;
  d.same_size = a._width == b._width && a._height == b._height;
  if (!d.same_size) {
    // Without matching pixels to compare, the larger of the two areas counts as different.
    d.pixels_over = std::max(static_cast<long long>(a._width) * a._height, static_cast<long long>(b._width) * b._height);
    d.max_channel_delta = 255;
    return d;
  }
  for (size_t i = 0; i < a._pixels.size(); i += 4) {
    int worst = 0;
    // The worst of the four channels, alpha included, stands for the pixel, so it is counted once
    // however many channels differ.
    for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a._pixels[i + c]) - int(b._pixels[i + c])));
    d.max_channel_delta = std::max(d.max_channel_delta, worst);
    if (worst > tolerance) ++d.pixels_over;
  }
  return d;
}

}  // namespace eng
