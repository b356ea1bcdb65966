/*
 * Owns one SDL texture with its pixel and design sizes, destroying it only while its renderer
 * lives, because SDL frees a renderer's textures along with it.
 */
#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>

namespace eng {

// The division drops the remainder: 101 pixels at density 2 are 50 units wide. A density below 1
// counts as 1, so nothing divides by zero.
Texture::Texture(SDL_Texture* texture, int pixel_width, int pixel_height, std::weak_ptr<void> renderer_alive,
                 bool opaque, int density)
    : _texture(texture), _pixel_width(pixel_width), _pixel_height(pixel_height), _density(std::max(1, density)),
      _width(pixel_width / std::max(1, density)), _height(pixel_height / std::max(1, density)),
      _renderer_alive(std::move(renderer_alive)), _opaque(opaque) {}

Texture::Texture(SDL_Texture* texture, int pixel_width, int pixel_height, int width, int height,
                 std::weak_ptr<void> renderer_alive, bool opaque, double density)
    : _texture(texture), _pixel_width(pixel_width), _pixel_height(pixel_height), _density(density > 0 ? density : 1.0),
      _width(width), _height(height), _renderer_alive(std::move(renderer_alive)), _opaque(opaque) {}

void Texture::set_smooth(SDL_Renderer* renderer, bool smooth) const {
  if (smooth == _smooth || !valid()) return;
  // SDL reads the mode when the queued draws run, not when they were queued.
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(_texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  _smooth = smooth;
}

void Texture::replace(SDL_Texture* texture, int pixel_width, int pixel_height, double density) {
  // A null texture leaves the old pixels in place.
  if (!texture) return;
  if (valid()) SDL_DestroyTexture(_texture);
  _texture = texture;
  _pixel_width = pixel_width;
  _pixel_height = pixel_height;
  _density = density > 0 ? density : 1.0;
  // A new SDL texture need not start as nearest, and set_smooth skips a mode that _smooth already
  // names, so both are set together here.
  SDL_SetTextureScaleMode(_texture, SDL_ScaleModeNearest);
  _smooth = false;
}

Texture::~Texture() {
  if (valid()) SDL_DestroyTexture(_texture);
}

}  // namespace eng
