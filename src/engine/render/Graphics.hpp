#pragma once
#include "engine/render/FontCache.hpp"
#include "engine/render/TextureCache.hpp"

struct SDL_Renderer;

namespace eng {

// Everything that draws needs: the SDL renderer and the caches of pictures and fonts made for it.
class Graphics {
 public:
  explicit Graphics(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {}

  SDL_Renderer* renderer() const { return _renderer; }
  TextureCache& textures() { return _textures; }
  FontCache& fonts() { return _fonts; }

 private:
  SDL_Renderer* _renderer;
  FontCache _fonts;
  TextureCache _textures;
};

}  // namespace eng
