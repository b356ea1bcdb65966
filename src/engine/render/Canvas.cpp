#include "engine/render/Canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/Triangulator.hpp"

namespace eng {
namespace {

constexpr double EPS = 1e-9;

Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

SDL_Color to_sdl(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A picture whose colours are multiplied by its alpha fades with its colours as well, and adds
// its colours as they are. (A graphics card's renderer only: SDL's software one has no such
// blend.)
void premultiplied_draw(Color c, Canvas::Blend blend, SDL_Color& mod, SDL_BlendMode& mode) {
  mod = to_sdl({c.r * c.a, c.g * c.a, c.b * c.a, c.a});
  mode = blend == Canvas::Blend::Add
             ? SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD)
             : SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

Canvas::Canvas(Graphics& graphics, const Letterbox& letterbox, DrawList& list)
    : _graphics(graphics), _letterbox(letterbox), _list(list) {}

void Canvas::set_state(const Transform2D& local_to_design, Color modulate) {
  _local_to_design = local_to_design;
  _modulate = modulate;
}

void Canvas::window_axes(Vec2& ex, Vec2& ey) const {
  const Vec2 o = _letterbox.to_window(_local_to_design.apply(Vec2{0, 0}));
  ex = _letterbox.to_window(_local_to_design.apply(Vec2{1, 0})) - o;
  ey = _letterbox.to_window(_local_to_design.apply(Vec2{0, 1})) - o;
}

bool Canvas::snapped_window_rect(Rect local, SDL_FRect& out) const {
  // Edges snap to whole pixels so neighbouring pieces meet without seams.
  const Vec2 p0 = _letterbox.to_window(_local_to_design.apply(local.pos));
  const Vec2 p1 = _letterbox.to_window(_local_to_design.apply(local.pos + local.size));
  const float x0 = static_cast<float>(std::round(std::min(p0.x, p1.x)));
  const float y0 = static_cast<float>(std::round(std::min(p0.y, p1.y)));
  const float x1 = static_cast<float>(std::round(std::max(p0.x, p1.x)));
  const float y1 = static_cast<float>(std::round(std::max(p0.y, p1.y)));
  out = {x0, y0, x1 - x0, y1 - y0};
  return x1 > x0 && y1 > y0;
}

void Canvas::draw_texture(const Texture& texture, Rect dst, Color tint, const Rect* source, Blend blend) {
  draw_texture(texture, dst, tint, source, blend, true);
}

void Canvas::draw_texture(const Texture& texture, Rect dst, Color tint, const Rect* source, Blend blend, bool smooth) {
  if (!texture.sdl() || dst.size.x == 0 || dst.size.y == 0) return;
  const Color c = times(_modulate, tint);
  if (c.a <= 0.0f) return;
  // An opaque picture drawn untinted covers what lies below: a copy, far cheaper than a blend in
  // the software renderer.
  const bool copy = blend == Blend::Alpha && texture.opaque() && c.a >= 1.0f;
  SDL_Color mod = to_sdl(c);
  SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD : copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture.premultiplied()) premultiplied_draw(c, blend, mod, mode);
  SDL_Rect src_rect{0, 0, texture.pixel_width(), texture.pixel_height()};
  if (source) {
    // Given in the picture's design units; its pixels may be denser.
    const double k = texture.density();
    src_rect = {static_cast<int>(std::lround(source->pos.x * k)), static_cast<int>(std::lround(source->pos.y * k)),
                static_cast<int>(std::lround(source->size.x * k)), static_cast<int>(std::lround(source->size.y * k))};
    if (src_rect.w <= 0 || src_rect.h <= 0) return;
  }
  Vec2 ex, ey;
  window_axes(ex, ey);
  if (std::abs(ex.y) < EPS && std::abs(ey.x) < EPS && ex.x > 0 && ey.y > 0) {
    SDL_FRect d;
    if (!snapped_window_rect(dst, d)) return;
    // A picture resampled for this scale is meant texel for pixel, but its edges snapped one by
    // one may make it a pixel wider or narrower, which would stretch all of it.
    if (!source && texture.density() == pixel_scale() && std::abs(d.w - static_cast<float>(src_rect.w)) <= 1.0f &&
        std::abs(d.h - static_cast<float>(src_rect.h)) <= 1.0f) {
      d.w = static_cast<float>(src_rect.w);
      d.h = static_cast<float>(src_rect.h);
    }
    // Stretched with the letterbox: smoothed, not blocky. Texel for pixel on whole pixels, the
    // nearest texel is the same picture, and a GL rasteriser without a graphics card samples it
    // at a fraction of the cost.
    const bool one_to_one = d.w == static_cast<float>(src_rect.w) && d.h == static_cast<float>(src_rect.h);
    _list.copy(texture, src_rect, d, mod, mode, smooth && !one_to_one);
    return;
  }
  // Rotated or flipped: the local axes are a rotation times a (possibly mirrored) scale.
  const double sx = std::hypot(ex.x, ex.y);
  if (sx < EPS) return;
  double sy = (ex.x * ey.y - ex.y * ey.x) / sx;
  int flip = SDL_FLIP_NONE;
  if (sy < 0) {
    sy = -sy;
    flip = SDL_FLIP_VERTICAL;
  }
  const double angle = std::atan2(ex.y, ex.x) * 180.0 / PI;
  double w = dst.size.x * sx, h = dst.size.y * sy;
  if (w < 0) {
    w = -w;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  // SDL's software renderer rotates a smoothed texture with a filter several times as slow as the
  // plain one; turning pictures keep their smoothing only where a graphics card does the work.
  const Vec2 centre = _letterbox.to_window(_local_to_design.apply(dst.pos + dst.size * 0.5));
  const SDL_FRect d{static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                    static_cast<float>(h)};
  _list.copy(texture, src_rect, d, mod, mode, smooth && !_graphics.software(), angle, static_cast<SDL_RendererFlip>(flip));
}

void Canvas::draw_nine_slice(const Texture& texture, Rect dst, Margins m, Color tint) {
  const double tw = texture.width(), th = texture.height();
  // Borders never overlap, in the texture or on screen.
  const double kx = std::min(1.0, std::min(tw, std::abs(dst.size.x)) / std::max(EPS, m.left + m.right));
  const double ky = std::min(1.0, std::min(th, std::abs(dst.size.y)) / std::max(EPS, m.top + m.bottom));
  const double l = m.left * kx, r = m.right * kx, t = m.top * ky, b = m.bottom * ky;
  const double sx[4] = {0, l, tw - r, tw};
  const double sy[4] = {0, t, th - b, th};
  const double dx[4] = {dst.pos.x, dst.pos.x + l, dst.pos.x + dst.size.x - r, dst.pos.x + dst.size.x};
  const double dy[4] = {dst.pos.y, dst.pos.y + t, dst.pos.y + dst.size.y - b, dst.pos.y + dst.size.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect src{{sx[col], sy[row]}, {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
      const Rect to{{dx[col], dy[row]}, {dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
      if (src.size.x <= 0 || src.size.y <= 0 || to.size.x <= 0 || to.size.y <= 0) continue;
      draw_texture(texture, to, tint, &src);
    }
  }
}

void Canvas::fill_rect(Rect rect, Color color) {
  const Color c = times(_modulate, color);
  if (c.a <= 0.0f) return;
  Vec2 ex, ey;
  window_axes(ex, ey);
  if (std::abs(ex.y) < EPS && std::abs(ey.x) < EPS) {
    SDL_FRect r;
    if (!snapped_window_rect(rect, r)) return;
    const SDL_Color s = to_sdl(c);
    _list.fill_rects(&r, 1, s, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return;
  }
  const std::vector<Vec2> corners{rect.pos, {rect.pos.x + rect.size.x, rect.pos.y}, rect.pos + rect.size,
                                  {rect.pos.x, rect.pos.y + rect.size.y}};
  fill_triangles(corners, {0, 1, 2, 0, 2, 3}, color);
}

void Canvas::fill_rounded_rect(Rect rect, double radius, Color color) {
  radius = std::clamp(radius, 0.0, std::min(std::abs(rect.size.x), std::abs(rect.size.y)) / 2);
  if (radius < 0.5) {
    fill_rect(rect, color);
    return;
  }
  const Color c = times(_modulate, color);
  if (c.a <= 0.0f) return;
  Vec2 ex, ey;
  window_axes(ex, ey);
  if (std::abs(ex.y) >= EPS || std::abs(ey.x) >= EPS) {
    fill_rounded_outline(rect, radius, color);
    return;
  }
  // Unturned: whole-pixel rows, each as wide as the rounded shape is at the row's centre, with
  // the straight middle as one rectangle. Rectangles cost the software renderer far less than
  // triangles, and rows never overlap, so a translucent box has no seams.
  const Vec2 p0 = _letterbox.to_window(_local_to_design.apply(rect.pos));
  const Vec2 p1 = _letterbox.to_window(_local_to_design.apply(rect.pos + rect.size));
  const double x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
  const double y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
  const double rx = radius * std::abs(ex.x), ry = radius * std::abs(ey.y);
  _scratch_rects.clear();
  const auto row = [&](int top, int bottom, double inset) {
    const float left = static_cast<float>(std::round(x0 + inset)), right = static_cast<float>(std::round(x1 - inset));
    if (right > left && bottom > top) {
      _scratch_rects.push_back({left, static_cast<float>(top), right - left, static_cast<float>(bottom - top)});
    }
  };
  const auto inset_at = [&](double centre_y) {
    const double dy = std::max({0.0, (y0 + ry) - centre_y, centre_y - (y1 - ry)});
    if (dy <= 0) return 0.0;
    const double k = std::min(1.0, dy / ry);
    return rx * (1.0 - std::sqrt(1.0 - k * k));
  };
  const int first = static_cast<int>(std::round(y0)), last = static_cast<int>(std::round(y1));
  const int straight_top = static_cast<int>(std::ceil(y0 + ry - 0.5)), straight_bottom = static_cast<int>(std::floor(y1 - ry - 0.5)) + 1;
  for (int y = first; y < last; ++y) {
    if (y >= straight_top && y < straight_bottom) {
      row(y, straight_bottom, 0.0);
      y = straight_bottom - 1;
      continue;
    }
    row(y, y + 1, inset_at(y + 0.5));
  }
  if (_scratch_rects.empty()) return;
  const SDL_Color sc = to_sdl(c);
  _list.fill_rects(_scratch_rects.data(), static_cast<int>(_scratch_rects.size()), sc,
                   sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Canvas::fill_rounded_outline(Rect r, double radius, Color color) {
  const int steps = std::clamp(static_cast<int>(radius / 2), 3, 12);
  const Vec2 centres[4] = {{r.pos.x + r.size.x - radius, r.pos.y + radius},
                           {r.pos.x + r.size.x - radius, r.pos.y + r.size.y - radius},
                           {r.pos.x + radius, r.pos.y + r.size.y - radius},
                           {r.pos.x + radius, r.pos.y + radius}};
  std::vector<Vec2> outline;
  outline.reserve(static_cast<size_t>(4 * (steps + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    const double start = -PI / 2 + corner * PI / 2;
    for (int i = 0; i <= steps; ++i) {
      const double a = start + (PI / 2) * i / steps;
      outline.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
  // Convex: a fan from the first point.
  std::vector<int> fan;
  for (size_t i = 1; i + 1 < outline.size(); ++i) fan.insert(fan.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  fill_triangles(outline, fan, color);
}

void Canvas::fill_polygon(const std::vector<Vec2>& points, Color color) {
  fill_triangles(points, Triangulator::triangulate(points), color);
}

void Canvas::fill_triangles(const std::vector<Vec2>& points, const std::vector<int>& indices, Color color) {
  const Color c = times(_modulate, color);
  if (c.a <= 0.0f || indices.size() < 3 || points.empty()) return;
  _scratch_xy.resize(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 p = _letterbox.to_window(_local_to_design.apply(points[i]));
    _scratch_xy[i * 2] = static_cast<float>(p.x);
    _scratch_xy[i * 2 + 1] = static_cast<float>(p.y);
  }
  _scratch_indices.clear();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const bool valid = std::all_of(indices.begin() + static_cast<long>(i), indices.begin() + static_cast<long>(i + 3),
                                   [&](int k) { return k >= 0 && static_cast<size_t>(k) < points.size(); });
    if (valid) _scratch_indices.insert(_scratch_indices.end(), indices.begin() + static_cast<long>(i),
                                       indices.begin() + static_cast<long>(i + 3));
  }
  if (_scratch_indices.empty()) return;
  const SDL_Color s = to_sdl(c);
  // Opaque colour covers what lies below: a plain fill, much cheaper than a blend in software.
  _list.fill_triangles(_scratch_xy.data(), static_cast<int>(points.size()), _scratch_indices.data(),
                       static_cast<int>(_scratch_indices.size()), s, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Canvas::draw_light(const Texture& texture, Rect dst, Color color, double energy) {
  if (energy <= 0) return;
  // Each pass adds at most the full colour once: the colour's alpha times the energy, passes of
  // full alpha for what is beyond 1. A faint colour at a high energy is one pass, not several.
  double left = std::min(static_cast<double>(color.a) * energy, 8.0);
  // Adding a soft falloff stretched a little smoothed or not looks the same, but SDL's software
  // renderer takes several times as long to smooth it.
  Vec2 ex, ey;
  window_axes(ex, ey);
  const double kx = std::abs(dst.size.x) * std::hypot(ex.x, ex.y) / std::max(1, texture.width());
  const double ky = std::abs(dst.size.y) * std::hypot(ey.x, ey.y) / std::max(1, texture.height());
  const bool smooth = !_graphics.software() || kx < 0.8 || kx > 1.25 || ky < 0.8 || ky > 1.25;
  while (left > 1e-3) {
    const double pass = std::min(1.0, left);
    Color c = color;
    c.a = static_cast<float>(pass);
    draw_texture(texture, dst, c, nullptr, Blend::Add, smooth);
    left -= pass;
  }
}

TextImage::Look Canvas::pixel_look(const Text& look, double box_width) const {
  TextImage::Look px;
  px.font_file = look.font_file;
  px.pixel_size = std::max(1, static_cast<int>(std::lround(look.font_size * pixel_scale())));
  px.wrap_width = look.wrap ? std::max(1, static_cast<int>(std::lround(box_width * pixel_scale()))) : 0;
  px.align = look.align;
  return px;
}

Vec2 Canvas::measure_text(TextImage& image, const std::string& text, double box_width, const Text& look) {
  if (pixel_scale() <= 0) return {};
  const Texture* texture = image.update(_graphics, text, pixel_look(look, box_width));
  if (!texture) return {};
  return {texture->width() / pixel_scale(), texture->height() / pixel_scale()};
}

Rect Canvas::draw_text(TextImage& image, const std::string& text, Rect box, const Text& look) {
  if (pixel_scale() <= 0) return {};
  const Texture* texture = image.update(_graphics, text, pixel_look(look, box.size.x));
  if (!texture) return {};
  // One texture pixel per window pixel keeps the glyphs sharp at any window size.
  const Vec2 size{texture->width() / pixel_scale(), texture->height() / pixel_scale()};
  Vec2 pos = box.pos;
  if (look.align == TextImage::Align::Center) pos.x += (box.size.x - size.x) / 2;
  if (look.align == TextImage::Align::Right) pos.x += box.size.x - size.x;
  if (look.valign == VAlign::Center) pos.y += (box.size.y - size.y) / 2;
  if (look.valign == VAlign::Bottom) pos.y += box.size.y - size.y;
  draw_texture(*texture, {pos, size}, look.color);
  return {pos, size};
}

}  // namespace eng
