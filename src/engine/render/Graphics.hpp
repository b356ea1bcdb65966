#pragma once
#include "engine/render/FontCache.hpp"
#include "engine/render/TextureCache.hpp"

struct SDL_Renderer;

namespace eng {

// Everything that draws needs: the SDL renderer and the caches of pictures and fonts made for it.
class Graphics {
 public:
  explicit Graphics(SDL_Renderer* renderer);

  SDL_Renderer* renderer() const { return _renderer; }
  // Drawing in main memory: smoothing there costs a great deal (see Canvas::draw_texture).
  bool software() const { return _software; }
  TextureCache& textures() { return _textures; }
  FontCache& fonts() { return _fonts; }

 private:
  SDL_Renderer* _renderer;
  bool _software = false;
  FontCache _fonts;
  TextureCache _textures;
};

}  // namespace eng
