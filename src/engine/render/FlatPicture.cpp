#include "engine/render/FlatPicture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/SceneDrawer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TextureCache.hpp"

namespace eng {
namespace {

constexpr double FLAT_EPS = 1e-9;

// Blending into a picture cleared to transparent leaves its colours multiplied by their alpha;
// the picture is drawn blended like any other, so it must hold them straight. Fully transparent
// pixels take the colour of their opaque neighbours, so that smoothing a stretched or turned
// picture mixes no black into its edges.
void straighten(Image& image) {
  const int w = image.width(), h = image.height();
  std::vector<std::uint8_t>& px = image.pixels();
  bool any_clear = false;
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const unsigned a = px[i + 3];
    if (a == 255) continue;
    if (a == 0) {
      any_clear = true;
      continue;
    }
    for (std::size_t c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
  }
  if (!any_clear) return;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      if (p[3] != 0) continue;
      unsigned sum[3] = {0, 0, 0}, n = 0;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        const std::uint8_t* q = &px[(static_cast<std::size_t>(ny[k]) * w + nx[k]) * 4];
        if (q[3] == 0) continue;
        for (int c = 0; c < 3; ++c) sum[c] += q[c];
        ++n;
      }
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(n ? (sum[c] + n / 2) / n : 0);
    }
  }
}

// The largest block of opaque pixels that holds the whole opaque run of the centre row: grown up
// and down from that row while every pixel of the run stays opaque. Empty if the centre is not
// opaque. Blending rounds the alpha of a translucent layer over an opaque one to 254 at times:
// what is that close to opaque counts as opaque.
SDL_Rect opaque_middle(const Image& image) {
  const int w = image.width(), h = image.height();
  const std::vector<std::uint8_t>& px = image.pixels();
  const auto opaque = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 250; };
  const int cx = w / 2, cy = h / 2;
  if (w <= 0 || h <= 0 || !opaque(cx, cy)) return {0, 0, 0, 0};
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
  while (x1 < w && opaque(x1, cy)) ++x1;
  const auto row_opaque = [&](int y) {
    for (int x = x0; x < x1; ++x) {
      if (!opaque(x, y)) return false;
    }
    return true;
  };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && row_opaque(y0 - 1)) --y0;
  while (y1 < h && row_opaque(y1)) ++y1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// In the browser a read-back of pixels waits until the graphics process has drawn everything it
// was given (tens of milliseconds on a small machine), so there the picture stays on the
// graphics card as it was drawn, its colours multiplied by its alpha; the draw that places it
// expects them so. Elsewhere the pixels come back to be straightened and split (SDL's software
// renderer has no blend for such colours, and copies an opaque middle far faster).
bool keeps_on_card(const Graphics& graphics) {
#ifdef __EMSCRIPTEN__
  return !graphics.software();
#else
  (void)graphics;
  return false;
#endif
}

}  // namespace

bool FlatPicture::keep_on_card(Graphics& graphics, SDL_Texture* target, const DrawList& placed, SDL_Rect bounds) {
  SDL_Renderer* renderer = graphics.renderer();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  const bool ok = SDL_SetRenderTarget(renderer, target) == 0;
  if (ok) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    placed.play(renderer);
  }
  SDL_SetRenderTarget(renderer, previous);
  if (!ok) {
    SDL_DestroyTexture(target);
    return false;
  }
  _picture = graphics.textures().adopt(target, bounds.w, bounds.h);
  if (!_picture) return false;
  _picture->set_premultiplied(true);
  _middle.reset();
  _middle_rect = {0, 0, 0, 0};
  ++_renders;
  return true;
}

bool FlatPicture::draw(Canvas& canvas, const Node& node) {
  SDL_Renderer* renderer = canvas.graphics().renderer();
  if (!renderer || !SDL_RenderTargetSupported(renderer)) return false;
  // Wholly faded out: nothing to draw, and nothing worth drawing anew.
  if (canvas.modulate().a <= 0.0f) return true;
  const Letterbox& box = canvas.letterbox();
  const Transform2D& t = canvas.transform();
  const Vec2 origin = box.to_window(t.apply(Vec2{0, 0}));
  const Vec2 ex = box.to_window(t.apply(Vec2{1, 0})) - origin;
  const Vec2 ey = box.to_window(t.apply(Vec2{0, 1})) - origin;
  // The finer of the two axes, so that no piece loses detail; a turn is left to the final draw.
  // In steps of 1/4096, so that the rounding noise of a turn does not count as a new scale.
  const double scale = std::round(std::max(std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y)) * 4096.0) / 4096.0;
  if (!(scale > FLAT_EPS)) return true;

  // Recorded with the node's origin at pixel 0, 0: where the group stands does not enter the
  // recording, so moving it never draws the picture anew.
  Letterbox own;
  own.scale = scale;
  _scratch.clear();
  Canvas inner(canvas.graphics(), own, _scratch);
  inner.share_frame(canvas);
  SceneDrawer::draw_children(inner, node);
  if (!(_scratch == _drawn)) {
    const SDL_Rect bounds = _scratch.bounds();
    const long long area = static_cast<long long>(std::max(0, bounds.w)) * std::max(0, bounds.h);
    // Over this frame's share: tried again next frame, the recording it was made from kept.
    if (canvas.pictures_drawn() > 0 && canvas.pictures_drawn() + area > FRAME_BUDGET) return false;
    if (bounds.w > MAX_SIDE || bounds.h > MAX_SIDE) {
      _drawn.clear();
      _picture.reset();
      _middle.reset();
      return false;
    }
    if (bounds.w <= 0 || bounds.h <= 0) {
      _picture.reset();
      _middle.reset();
    } else if (!render(canvas, node, scale, bounds)) {
      _drawn.clear();
      _picture.reset();
      _middle.reset();
      return false;
    }
    _bounds = bounds;
    std::swap(_drawn, _scratch);
  }
  if (!_picture) return true;

  Rect dst{{_bounds.x / scale, _bounds.y / scale}, {_bounds.w / scale, _bounds.h / scale}};
  if (std::abs(ex.y) < FLAT_EPS && std::abs(ey.x) < FLAT_EPS) {
    // Unturned: the origin goes to a whole pixel, so the picture's pixels land on the window's
    // one for one (the pieces snap to whole pixels in the same way when drawn singly).
    dst.pos.x += (std::round(origin.x) - origin.x) / ex.x;
    dst.pos.y += (std::round(origin.y) - origin.y) / ey.y;
    // Pieces of a picture drawn one for one meet without seams; stretched or turned they might not.
    if (_middle && std::abs(ex.x - scale) < 1e-6 && std::abs(ey.y - scale) < 1e-6) {
      draw_in_pieces(canvas, dst, scale);
      return true;
    }
  }
  canvas.draw_texture(*_picture, dst);
  return true;
}

void FlatPicture::draw_in_pieces(Canvas& canvas, Rect dst, double scale) const {
  const SDL_Rect& m = _middle_rect;
  const int w = _bounds.w, h = _bounds.h;
  // Picture pixels: the bands above and below the middle at full width, and the two beside it.
  const SDL_Rect edges[4] = {{0, 0, w, m.y}, {0, m.y + m.h, w, h - m.y - m.h}, {0, m.y, m.x, m.h},
                             {m.x + m.w, m.y, w - m.x - m.w, m.h}};
  const auto local = [&](const SDL_Rect& r) {
    return Rect{{dst.pos.x + r.x / scale, dst.pos.y + r.y / scale}, {r.w / scale, r.h / scale}};
  };
  for (const SDL_Rect& e : edges) {
    if (e.w <= 0 || e.h <= 0) continue;
    const Rect source{{static_cast<double>(e.x), static_cast<double>(e.y)}, {static_cast<double>(e.w), static_cast<double>(e.h)}};
    canvas.draw_texture(*_picture, local(e), {}, &source);
  }
  canvas.draw_texture(*_middle, local(m));
}

bool FlatPicture::render(Canvas& canvas, const Node& node, double scale, SDL_Rect bounds) {
  Graphics& graphics = canvas.graphics();
  SDL_Renderer* renderer = graphics.renderer();
  // The same recording moved so that the picture's corner is at 0, 0.
  Letterbox shifted;
  shifted.scale = scale;
  shifted.offset = {-static_cast<double>(bounds.x), -static_cast<double>(bounds.y)};
  DrawList placed;
  Canvas inner(graphics, shifted, placed);
  inner.share_frame(canvas);
  SceneDrawer::draw_children(inner, node);
  canvas.add_pictures_drawn(static_cast<long long>(bounds.w) * bounds.h);

  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h);
  if (!target) return false;
  if (keeps_on_card(graphics)) return keep_on_card(graphics, target, placed, bounds);
  // A group inside a group is drawn while the outer one's picture is being recorded, and any
  // picture may be made while something else is the target: put back what was there.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  Image image(bounds.w, bounds.h);
  bool ok = SDL_SetRenderTarget(renderer, target) == 0;
  if (ok) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    placed.play(renderer);
    ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), bounds.w * 4) == 0;
  }
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  if (!ok) return false;
  straighten(image);
  // Always a new texture: a list compares pictures by address, so new content under an old one
  // would look unchanged, and the previous frame's list still holds the old picture.
  _picture = graphics.textures().make(image);
  _middle.reset();
  _middle_rect = opaque_middle(image);
  // Worth a piece of its own only when it saves more than the extra draws cost.
  const long long middle_area = static_cast<long long>(_middle_rect.w) * _middle_rect.h;
  if (_picture && middle_area >= 4096 && middle_area * 4 >= static_cast<long long>(bounds.w) * bounds.h) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, _middle_rect.w, _middle_rect.h, 32, SDL_PIXELFORMAT_RGB888);
    if (rgb) {
      for (int y = 0; y < _middle_rect.h; ++y) {
        const std::uint8_t* in = &image.pixels()[(static_cast<std::size_t>(_middle_rect.y + y) * bounds.w + _middle_rect.x) * 4];
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch);
        for (int x = 0; x < _middle_rect.w; ++x, in += 4) out[x] = SDL_MapRGB(rgb->format, in[0], in[1], in[2]);
      }
      _middle = graphics.textures().make(rgb);
      SDL_FreeSurface(rgb);
    }
  }
  ++_renders;
  return _picture != nullptr;
}

}  // namespace eng
