/*
 * Opens fonts through SDL_ttf and holds them by name and size until the cache is destroyed, when
 * they are closed before the library shuts down; the glyph check opens a font of its own instead.
 */
#include "engine/render/FontCache.hpp"

#include <SDL_ttf.h>

#include "engine/render/Assets.hpp"
#include "engine/platform/DebugLog.hpp"

namespace eng {

FontCache::FontCache() {
  _ready = TTF_Init() == 0;
  if (!_ready) DebugLog::once("text-init", std::string("text: no font system: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& entry : _fonts) {
    if (entry.second) TTF_CloseFont(entry.second);
  }
  if (_ready) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& file_name, int pixel_size) {
  if (!_ready || pixel_size <= 0) return nullptr;
  const auto key = std::make_pair(file_name, pixel_size);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  const std::string path = Assets::font_path(file_name);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixel_size);
  if (!font) DebugLog::once(path, "text: cannot open font " + path + ": " + TTF_GetError());
  // A failed open is stored as null too, so later calls return at the lookup and leave the file
  // alone.
  _fonts.emplace(key, font);
  return font;
}

bool FontCache::draws(const std::string& file_name, const std::vector<std::uint32_t>& code_points) {
  // SDL_ttf counts its initialisations, so pairing this with TTF_Quit leaves a living cache's
  // fonts usable.
  if (TTF_Init() != 0) return false;
  TTF_Font* font = TTF_OpenFont(Assets::font_path(file_name).c_str(), 16);
  bool all = font != nullptr;
  for (std::size_t i = 0; all && i < code_points.size(); ++i) all = TTF_GlyphIsProvided32(font, code_points[i]) != 0;
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return all;
}

}  // namespace eng
