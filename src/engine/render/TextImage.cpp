/*
 * Renders a string in a given look to a white texture with SDL_ttf and keeps the result until the
 * text, the look or the renderer changes.
 */
#include "engine/render/TextImage.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/DefaultFonts.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"

namespace eng {
namespace {

long long render_count = 0;

}  // namespace

long long TextImage::renders() { return render_count; }

int TextImage::line_height(Graphics& graphics, const Look& look) {
  TTF_Font* font = graphics.fonts().get(DefaultFonts::pick(look.font_file, false), look.pixel_size);
  return font ? TTF_FontLineSkip(font) : 0;
}

const Texture* TextImage::update(Graphics& graphics, const std::string& text, const Look& look) {
  // A null texture is a kept result too: empty text or a font that failed is not tried again until
  // the text or look changes.
  if (_done && text == _text && look == _look && (!_texture || _texture->valid())) return _texture.get();
  _text = text;
  _look = look;
  _done = true;
  _texture.reset();
  if (text.empty()) return nullptr;
  TTF_Font* font = graphics.fonts().get(DefaultFonts::pick(look.font_file, false), look.pixel_size);
  if (!font) return nullptr;
  ++render_count;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  // Only the wrapped call breaks at '\n', so "a\nb" takes it even with a wrap_width of 0, which
  // sets no width limit.
  if (look.wrap_width > 0 || text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, static_cast<int>(look.align));
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(look.wrap_width));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!surface) return nullptr;
  _texture = graphics.textures().make(surface);
  SDL_FreeSurface(surface);
  return _texture.get();
}

}  // namespace eng
