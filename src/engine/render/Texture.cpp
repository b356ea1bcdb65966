#include "engine/render/Texture.hpp"

#include <SDL.h>

namespace eng {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> renderer_alive, bool opaque)
    : _texture(texture), _width(width), _height(height), _renderer_alive(std::move(renderer_alive)), _opaque(opaque) {}

Texture::~Texture() {
  if (valid()) SDL_DestroyTexture(_texture);
}

}  // namespace eng
