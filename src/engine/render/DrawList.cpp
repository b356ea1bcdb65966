#include "engine/render/DrawList.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.hpp"

namespace eng {
namespace {

bool same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

template <class T>
bool same_items(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool DrawList::Op::operator==(const Op& o) const {
  return kind == o.kind && smooth == o.smooth && flip == o.flip && blend == o.blend && same(color, o.color) &&
         same(src, o.src) && same(dst, o.dst) && angle == o.angle && texture == o.texture && first == o.first &&
         count == o.count && first_index == o.first_index && index_count == o.index_count;
}

void DrawList::clear() {
  _ops.clear();
  _rects.clear();
  _xy.clear();
  _indices.clear();
  _pictures.clear();
  _comparable = true;
}

void DrawList::clip(const SDL_Rect* rect) {
  Op op;
  op.kind = rect ? Kind::Clip : Kind::NoClip;
  if (rect) op.src = *rect;
  _ops.push_back(op);
}

void DrawList::clear_to(SDL_Color color) {
  Op op;
  op.kind = Kind::Clear;
  op.color = color;
  _ops.push_back(op);
}

void DrawList::copy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                    SDL_BlendMode blend, bool smooth, double angle, SDL_RendererFlip flip) {
  Op op;
  op.kind = angle != 0.0 || flip != SDL_FLIP_NONE ? Kind::CopyTurned : Kind::Copy;
  op.smooth = smooth ? 1 : 0;
  op.flip = static_cast<std::uint8_t>(flip);
  op.blend = blend;
  op.color = mod;
  op.src = src;
  op.dst = dst;
  op.angle = angle;
  op.texture = &texture;
  _ops.push_back(op);
  // Most pictures are drawn several times running (nine-slices, lights): kept once per run.
  if (!_pictures.empty() && _pictures.back().get() == &texture) return;
  std::shared_ptr<const Texture> keep = texture.weak_from_this().lock();
  if (keep) {
    _pictures.push_back(std::move(keep));
  } else {
    _comparable = false;  // its address might belong to another picture by the next frame
  }
}

void DrawList::fill_rects(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend) {
  if (count <= 0) return;
  Op op;
  op.kind = Kind::Rects;
  op.blend = blend;
  op.color = color;
  op.first = static_cast<std::uint32_t>(_rects.size());
  op.count = static_cast<std::uint32_t>(count);
  _rects.insert(_rects.end(), rects, rects + count);
  _ops.push_back(op);
}

void DrawList::fill_triangles(const float* xy, int points, const int* indices, int index_count, SDL_Color color,
                              SDL_BlendMode blend) {
  if (points <= 0 || index_count <= 0) return;
  Op op;
  op.kind = Kind::Triangles;
  op.blend = blend;
  op.color = color;
  op.first = static_cast<std::uint32_t>(_xy.size() / 2);
  op.count = static_cast<std::uint32_t>(points);
  op.first_index = static_cast<std::uint32_t>(_indices.size());
  op.index_count = static_cast<std::uint32_t>(index_count);
  _xy.insert(_xy.end(), xy, xy + 2 * points);
  _indices.insert(_indices.end(), indices, indices + index_count);
  _ops.push_back(op);
}

void DrawList::play(SDL_Renderer* renderer) const {
  if (!renderer) return;
  for (const Op& op : _ops) {
    switch (op.kind) {
      case Kind::Clip:
        SDL_RenderSetClipRect(renderer, &op.src);
        break;
      case Kind::NoClip:
        SDL_RenderSetClipRect(renderer, nullptr);
        break;
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(renderer);
        break;
      case Kind::Copy:
      case Kind::CopyTurned: {
        SDL_Texture* sdl = op.texture->sdl();
        if (!sdl) break;
        op.texture->set_smooth(renderer, op.smooth != 0);
        SDL_SetTextureColorMod(sdl, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(sdl, op.color.a);
        SDL_SetTextureBlendMode(sdl, op.blend);
        if (op.kind == Kind::Copy) {
          SDL_RenderCopyF(renderer, sdl, &op.src, &op.dst);
        } else {
          SDL_RenderCopyExF(renderer, sdl, &op.src, &op.dst, op.angle, nullptr,
                            static_cast<SDL_RendererFlip>(op.flip));
        }
        break;
      }
      case Kind::Rects:
        SDL_SetRenderDrawBlendMode(renderer, op.blend);
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectsF(renderer, _rects.data() + op.first, static_cast<int>(op.count));
        break;
      case Kind::Triangles:
        SDL_SetRenderDrawBlendMode(renderer, op.blend);
        SDL_RenderGeometryRaw(renderer, nullptr, _xy.data() + 2 * op.first, 2 * sizeof(float), &op.color, 0, nullptr, 0,
                              static_cast<int>(op.count), _indices.data() + op.first_index,
                              static_cast<int>(op.index_count), sizeof(int));
        break;
    }
  }
}

bool DrawList::operator==(const DrawList& other) const {
  if (!_comparable || !other._comparable) return false;
  return _ops == other._ops && same_items(_rects, other._rects) && same_items(_xy, other._xy) &&
         same_items(_indices, other._indices);
}

}  // namespace eng
