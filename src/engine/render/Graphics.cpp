/*
 * Asks SDL once, at construction, whether the renderer is a software one; a null renderer counts
 * as not.
 */
#include "engine/render/Graphics.hpp"

#include <SDL.h>

namespace eng {

Graphics::Graphics(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {
  SDL_RendererInfo info;
  _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace eng
