#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// A picture in memory: width x height pixels of straight (not premultiplied) RGBA, 8 bits each,
// rows top to bottom. Pure data: no renderer needed, so it can be made and resized anywhere.
// Its density is how many pixels make one unit of the layout along each side: the game's pictures
// are baked at 2, so a picture drawn 45 units wide holds 90 pixels across.
class Image {
 public:
  Image() = default;
  Image(int width, int height, int density = 1);  // transparent black

  // In pixels.
  int width() const { return _width; }
  int height() const { return _height; }
  int density() const { return _density; }
  void set_density(int density) { _density = density < 1 ? 1 : density; }
  // The size the picture is laid out at, in layout units.
  double design_width() const { return static_cast<double>(_width) / _density; }
  double design_height() const { return static_cast<double>(_height) / _density; }
  bool empty() const { return _width <= 0 || _height <= 0; }
  // 4 bytes per pixel, R G B A.
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::vector<std::uint8_t>& pixels() { return _pixels; }
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
  void set_pixel(int x, int y, std::uint32_t rgba);

  // Reads a PNG (or any format SDL_image knows), with the density its file states (1 when it
  // states none). A missing or corrupt file gives an empty image and one warning.
  static Image load(const std::string& path);
  // A picture of the asset tree by its asset-relative path.
  static Image load_asset(const std::string& asset_path);
  // Writes a PNG; false when the file cannot be written. The density is not written.
  bool save_png(const std::string& path) const;

  // What a PNG's first bytes tell: its size in pixels and the density the bake marked it with
  // (a chunk "deNs" of one byte after the header; 1 without one). The same for a JPEG, whose mark
  // is a comment segment "deNs" and the byte (the browser build's opaque pictures are JPEGs under
  // their PNG names). All zero for anything else.
  struct PngHeader {
    int width = 0;
    int height = 0;
    int density = 0;
  };
  static PngHeader png_header(const unsigned char* data, std::size_t size);
  // The same from a file's first bytes.
  static PngHeader png_header(const std::string& path);
  // Copies an SDL surface of any pixel format.
  static Image from_surface(SDL_Surface* surface);

  // This picture resampled to exactly width x height whole pixels with bilinear filtering
  // (pixel centres aligned, edges clamped, colours weighted by alpha so transparent pixels do not
  // darken the edges). A non-positive size gives an empty image. The density stays the source's.
  static Image resize_bilinear(const Image& source, int width, int height);
  // Half the pixels along each side, each the exact average of a 2x2 block weighted by alpha, so
  // a half-transparent edge keeps its colour instead of taking on the black of transparent
  // pixels. The density halves too (a picture of density 1 stays at 1): the layout size is kept.
  // An odd last row or column averages the pixels it has.
  static Image halve(const Image& source);

  // How far two images are apart: the number of pixels with any channel differing by more than
  // `tolerance`, and the largest channel difference. Images of different sizes differ everywhere.
  struct Difference {
    bool same_size = false;
    long long pixels_over = 0;
    int max_channel_delta = 0;
  };
  static Difference compare(const Image& a, const Image& b, int tolerance);

 private:
  int _width = 0;
  int _height = 0;
  int _density = 1;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace eng
