#include "engine/render/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Assets.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/platform/DebugLog.hpp"

namespace eng {

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer), _alive(std::make_shared<int>(0)) {}

// Cached textures are released while the renderer still lives; any still held elsewhere see their
// renderer as gone from here on (SDL frees them with it).
TextureCache::~TextureCache() {
  _by_path.clear();
  _alive.reset();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& asset_path) {
  auto it = _by_path.find(asset_path);
  if (it != _by_path.end()) return it->second;
  ++_loads;
  const std::string path = Assets::path(asset_path);
  std::shared_ptr<Texture> texture;
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    texture = make(surface);
    SDL_FreeSurface(surface);
  } else {
    DebugLog::once(path, "picture: cannot read " + path + ": " + IMG_GetError());
  }
  _by_path.emplace(asset_path, texture);
  return texture;
}

std::shared_ptr<Texture> TextureCache::make(SDL_Surface* surface) {
  if (!surface) return nullptr;
  const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface) && !surface->format->palette;
  return make(surface, opaque);
}

std::shared_ptr<Texture> TextureCache::make(SDL_Surface* surface, bool opaque) {
  if (!surface || !_renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  if (!texture) {
    DebugLog::once("video-texture", std::string("video: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(texture, surface->w, surface->h, _alive, opaque);
}

std::shared_ptr<Texture> TextureCache::make(const Image& image) {
  if (image.empty()) return nullptr;
  bool opaque = true;
  const auto& px = image.pixels();
  for (std::size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px.data()), image.width(),
                                                            image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
  std::shared_ptr<Texture> texture = make(surface, opaque);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace eng
