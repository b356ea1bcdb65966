// Re-encodes an opaque picture as a JPEG for the browser build, where the first download decides
// how long a player waits for the game: the large painted backdrops come to a fraction of their
// PNG size. The density mark goes along as a comment segment ("deNs" and its byte) right after
// the start of the image, where the game reads it (Image::png_header).
//
//   tm_web_jpeg <in.png> <out.jpg> <quality 1-100>
//
// Exits with 3, writing nothing, when the picture is not wholly opaque: a JPEG has no alpha.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"

namespace {

std::vector<unsigned char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool opaque(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool all = true;
  for (int y = 0; y < rgba->h && all; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) {
        all = false;
        break;
      }
    }
  }
  SDL_FreeSurface(rgba);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <in.png> <out.jpg> <quality>\n", argv[0]);
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const int quality = std::atoi(argv[3]);
  const std::vector<unsigned char> png = read_file(in);
  const int density = eng::Image::png_header(png.data(), png.size()).density;
  SDL_Surface* surface = IMG_Load(in.c_str());
  if (!surface || density <= 0) {
    std::fprintf(stderr, "%s: not a picture the game reads (%s)\n", in.c_str(), IMG_GetError());
    return 1;
  }
  if (!opaque(surface)) {
    SDL_FreeSurface(surface);
    return 3;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(surface);
  const std::string plain = out + ".plain";
  const bool saved = rgb && IMG_SaveJPG(rgb, plain.c_str(), quality) == 0;
  SDL_FreeSurface(rgb);
  std::vector<unsigned char> jpeg = saved ? read_file(plain) : std::vector<unsigned char>{};
  std::remove(plain.c_str());
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
    std::fprintf(stderr, "%s: cannot write a JPEG (%s)\n", in.c_str(), IMG_GetError());
    return 1;
  }
  const unsigned char mark[] = {0xFF, 0xFE, 0x00, 0x07, 'd', 'e', 'N', 's', static_cast<unsigned char>(density)};
  jpeg.insert(jpeg.begin() + 2, std::begin(mark), std::end(mark));
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  return file ? 0 : 1;
}
