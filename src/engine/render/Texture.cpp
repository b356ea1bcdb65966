#include "engine/render/Texture.hpp"

#include <SDL.h>

namespace eng {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> renderer_alive, bool opaque)
    : _texture(texture), _width(width), _height(height), _renderer_alive(std::move(renderer_alive)), _opaque(opaque) {}

void Texture::set_smooth(SDL_Renderer* renderer, bool smooth) const {
  if (smooth == _smooth || !valid()) return;
  // SDL reads the mode when the queued draws run, not when they were queued.
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(_texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  _smooth = smooth;
}

Texture::~Texture() {
  if (valid()) SDL_DestroyTexture(_texture);
}

}  // namespace eng
