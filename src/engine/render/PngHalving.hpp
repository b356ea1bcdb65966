#pragma once
#include <cstddef>

struct SDL_Surface;

namespace eng {

// A PNG decoded a pair of rows at a time, each pair halved at once with an exact box filter (the
// sums of Image::halve, so the same pixels), so that the picture never exists at its full size:
// decoding a dense picture for a smaller window costs a quarter of its memory. RGBA, whatever the
// file's colour type. nullptr where this cannot be done (an interlaced or damaged file, an odd
// size, no PNG library in this build): the caller decodes the whole picture instead.
class PngHalving {
 public:
  static SDL_Surface* decode(const unsigned char* data, std::size_t size);
};

}  // namespace eng
