#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// A picture in memory: width x height pixels of straight (not premultiplied) RGBA, 8 bits each,
// rows top to bottom. Pure data: no renderer needed, so it can be made and resized anywhere.
class Image {
 public:
  Image() = default;
  Image(int width, int height);  // transparent black

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _width <= 0 || _height <= 0; }
  // 4 bytes per pixel, R G B A.
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::vector<std::uint8_t>& pixels() { return _pixels; }
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
  void set_pixel(int x, int y, std::uint32_t rgba);

  // Reads a PNG (or any format SDL_image knows). A missing or corrupt file gives an empty image
  // and one warning.
  static Image load(const std::string& path);
  // Writes a PNG; false when the file cannot be written.
  bool save_png(const std::string& path) const;
  // Copies an SDL surface of any pixel format.
  static Image from_surface(SDL_Surface* surface);

  // This picture resampled to exactly width x height whole pixels with bilinear filtering
  // (pixel centres aligned, edges clamped, colours weighted by alpha so transparent pixels do not
  // darken the edges). A non-positive size gives an empty image.
  static Image resize_bilinear(const Image& source, int width, int height);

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
  std::vector<std::uint8_t> _pixels;
};

}  // namespace eng
