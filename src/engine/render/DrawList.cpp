#include "engine/render/DrawList.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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

template <class T>
bool same_range(const std::vector<T>& a, std::size_t at_a, const std::vector<T>& b, std::size_t at_b, std::size_t n) {
  return n == 0 || std::memcmp(a.data() + at_a, b.data() + at_b, n * sizeof(T)) == 0;
}

// Calls that paint over others kept in mind while looking for hidden ones.
constexpr std::size_t MAX_COVERS = 16;

// Changed stretches of two lists longer than this (the product of their lengths) are not lined up
// call by call: every call in them counts as changed.
constexpr std::size_t MAX_ALIGNED = 256 * 256;

// Smoothing reads a pixel beyond an edge, and the software renderer truncates where the card rounds.
constexpr int MARGIN = 2;

bool is_empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
  if (is_empty(a)) return b;
  if (is_empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Bounds in float pixels, rounded out; anything that is no number covers everything.
SDL_Rect rounded_out(double x0, double y0, double x1, double y1, const SDL_Rect& full) {
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return full;
  const auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); };
  const int l = to_int(std::floor(x0)) - MARGIN, t = to_int(std::floor(y0)) - MARGIN;
  const int r = to_int(std::ceil(x1)) + MARGIN, b = to_int(std::ceil(y1)) + MARGIN;
  if (r <= l || b <= t) return {0, 0, 0, 0};
  return {l, t, r - l, b - t};
}



// The changed rectangles of a frame, kept apart from one another. Each rectangle costs a pass
// over the drawing and a present of its own besides its pixels; two are joined when the
// rectangle around both costs no more than that.
class Areas {
 public:
  Areas(std::vector<SDL_Rect>& out, const SDL_Rect& full) : _out(out), _full(full) {}

  // A change overlapping a rectangle already there stays apart from it unless the box around both
  // costs less: a card sliding over the lamp's cone is not redrawn as the box around both.
  void add(SDL_Rect r) {
    r = meet(r, _full);
    if (is_empty(r)) return;
    // The joined rectangle may now be worth joining with others.
    for (std::size_t i = 0; i < _out.size();) {
      if (worth_joining(_out[i], r)) {
        r = join(_out[i], r);
        _out.erase(_out.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    _out.push_back(r);
  }

  // A picture reaching into a rectangle without lying inside it: the rectangles it reaches into
  // and the picture become one. True when one grew.
  bool take_whole(const SDL_Rect& picture) {
    if (is_empty(picture)) return false;
    const bool cut = std::any_of(_out.begin(), _out.end(), [&](const SDL_Rect& r) {
      return !is_empty(meet(picture, r)) && !inside(picture, r);
    });
    if (!cut) return false;
    SDL_Rect whole = picture;
    for (std::size_t i = 0; i < _out.size();) {
      if (!is_empty(meet(picture, _out[i]))) {
        whole = join(whole, _out[i]);
        _out.erase(_out.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    add(whole);
    return true;
  }

  bool whole() const { return _out.size() == 1 && same(_out[0], _full); }

  // Joins the pairs that cost least until few enough are left.
  void settle() {
    while (_out.size() > DrawList::MAX_AREAS) {
      std::size_t best_i = 0, best_j = 1;
      long long best = -1;
      for (std::size_t i = 0; i < _out.size(); ++i) {
        for (std::size_t j = i + 1; j < _out.size(); ++j) {
          const long long extra = pixels(join(_out[i], _out[j])) - pixels(_out[i]) - pixels(_out[j]);
          if (best < 0 || extra < best) {
            best = extra;
            best_i = i;
            best_j = j;
          }
        }
      }
      const SDL_Rect joined = join(_out[best_i], _out[best_j]);
      _out.erase(_out.begin() + static_cast<std::ptrdiff_t>(best_j));
      _out.erase(_out.begin() + static_cast<std::ptrdiff_t>(best_i));
      add(joined);
    }
  }

 private:
  // What one more rectangle costs beyond its pixels, in pixels.
  static constexpr long long OVERHEAD = 128 * 64;
  static long long pixels(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
  // Two rectangles drawn apart draw where they overlap twice, which is still cheaper than the box
  // around a card and a cone it reaches into.
  static bool worth_joining(const SDL_Rect& a, const SDL_Rect& b) {
    return pixels(join(a, b)) <= pixels(a) + pixels(b) + OVERHEAD;
  }

  std::vector<SDL_Rect>& _out;
  SDL_Rect _full;
};

}  // namespace

bool DrawList::Op::operator==(const Op& o) const {
  return kind == o.kind && smooth == o.smooth && flip == o.flip && blend == o.blend && same(color, o.color) &&
         same(src, o.src) && same(dst, o.dst) && angle == o.angle && texture == o.texture && first == o.first &&
         count == o.count && first_index == o.first_index && index_count == o.index_count;
}

bool DrawList::same_op(const Op& a, const DrawList& other, const Op& b) const {
  if (!(a.kind == b.kind && a.smooth == b.smooth && a.flip == b.flip && a.blend == b.blend && same(a.color, b.color) &&
        same(a.src, b.src) && same(a.dst, b.dst) && a.angle == b.angle && a.texture == b.texture &&
        a.count == b.count && a.index_count == b.index_count)) {
    return false;
  }
  switch (a.kind) {
    case Kind::Rects: return same_range(_rects, a.first, other._rects, b.first, a.count);
    case Kind::Triangles:
      return same_range(_xy, 2 * std::size_t(a.first), other._xy, 2 * std::size_t(b.first), 2 * std::size_t(a.count)) &&
             same_range(_indices, a.first_index, other._indices, b.first_index, a.index_count);
    default: return true;
  }
}

SDL_Rect DrawList::bounds(const Op& op, const SDL_Rect& full) const {
  switch (op.kind) {
    case Kind::Clip:
    case Kind::NoClip: return {0, 0, 0, 0};
    case Kind::Clear: return full;
    case Kind::Copy:
      return rounded_out(op.dst.x, op.dst.y, double(op.dst.x) + op.dst.w, double(op.dst.y) + op.dst.h, full);
    case Kind::CopyTurned: {
      // Turned about the centre of dst: the box around the turned rectangle.
      const double a = op.angle * 3.14159265358979323846 / 180.0;
      const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
      const double hw = 0.5 * (op.dst.w * c + op.dst.h * s), hh = 0.5 * (op.dst.w * s + op.dst.h * c);
      const double cx = op.dst.x + 0.5 * op.dst.w, cy = op.dst.y + 0.5 * op.dst.h;
      return rounded_out(cx - hw, cy - hh, cx + hw, cy + hh, full);
    }
    case Kind::Rects: {
      SDL_Rect out{0, 0, 0, 0};
      for (std::uint32_t i = 0; i < op.count; ++i) {
        const SDL_FRect& r = _rects[op.first + i];
        out = join(out, rounded_out(r.x, r.y, double(r.x) + r.w, double(r.y) + r.h, full));
      }
      return out;
    }
    case Kind::Triangles: {
      const float* p = _xy.data() + 2 * std::size_t(op.first);
      double x0 = p[0], y0 = p[1], x1 = p[0], y1 = p[1];
      for (std::uint32_t i = 1; i < op.count; ++i) {
        x0 = std::min<double>(x0, p[2 * i]);
        x1 = std::max<double>(x1, p[2 * i]);
        y0 = std::min<double>(y0, p[2 * i + 1]);
        y1 = std::max<double>(y1, p[2 * i + 1]);
      }
      return rounded_out(x0, y0, x1, y1, full);
    }
  }
  return full;
}

SDL_Rect DrawList::paints_over(const Op& op, const SDL_Rect& full) const {
  // The pixels both rasterisers fill for a rectangle: a graphics card those whose centres lie
  // inside it, SDL's software renderer those from its truncated corner for its truncated size.
  const auto filled = [](double x, double y, double w, double h) -> SDL_Rect {
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h))) return {0, 0, 0, 0};
    const auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); };
    const int l = std::max(to_int(std::ceil(x)), to_int(x)), t = std::max(to_int(std::ceil(y)), to_int(y));
    const int r = std::min(to_int(std::floor(x + w)), to_int(x) + to_int(w));
    const int b = std::min(to_int(std::floor(y + h)), to_int(y) + to_int(h));
    if (r <= l || b <= t) return {0, 0, 0, 0};
    return {l, t, r - l, b - t};
  };
  switch (op.kind) {
    case Kind::Clear: return full;
    case Kind::Copy:
      if (op.blend != SDL_BLENDMODE_NONE || !op.texture || !op.texture->sdl()) return {0, 0, 0, 0};
      return filled(op.dst.x, op.dst.y, op.dst.w, op.dst.h);
    case Kind::Rects: {
      if (op.blend != SDL_BLENDMODE_NONE) return {0, 0, 0, 0};
      SDL_Rect best{0, 0, 0, 0};
      for (std::uint32_t i = 0; i < op.count; ++i) {
        const SDL_FRect& r = _rects[op.first + i];
        const SDL_Rect in = filled(r.x, r.y, r.w, r.h);
        if (static_cast<long long>(in.w) * in.h > static_cast<long long>(best.w) * best.h) best = in;
      }
      return best;
    }
    default: return {0, 0, 0, 0};
  }
}

void DrawList::find_hidden(const SDL_Rect& full, const SDL_Rect* limit) const {
  const std::size_t n = _ops.size();
  _hidden.assign(n, 0);
  // What each call may touch and what it paints over, each under the clip in force.
  _touched.resize(n);
  _over.resize(n);
  SDL_Rect clip = full;
  for (std::size_t i = 0; i < n; ++i) {
    const Op& op = _ops[i];
    _touched[i] = _over[i] = SDL_Rect{0, 0, 0, 0};
    if (op.kind == Kind::Clip) {
      clip = limit ? meet(op.src, *limit) : meet(op.src, full);
      continue;
    }
    if (op.kind == Kind::NoClip) {
      clip = full;
      continue;
    }
    // A clear ignores the clip: it fills the limit, or everything.
    const SDL_Rect under = op.kind == Kind::Clear ? full : clip;
    _touched[i] = meet(bounds(op, full), under);
    _over[i] = meet(paints_over(op, full), under);
  }
  // Walking back from the last call: a call inside what one after it paints over never shows.
  // The few largest such calls are enough: a backdrop, a card, a cot.
  std::array<SDL_Rect, MAX_COVERS> covers{};
  std::size_t kept = 0;
  for (std::size_t i = n; i-- > 0;) {
    if (is_empty(_touched[i])) continue;
    for (std::size_t k = 0; k < kept && !_hidden[i]; ++k) _hidden[i] = inside(_touched[i], covers[k]) ? 1 : 0;
    if (!_hidden[i] && !is_empty(_over[i]) && kept < MAX_COVERS) covers[kept++] = _over[i];
  }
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

void DrawList::play(SDL_Renderer* renderer, const SDL_Rect* limit) const {
  _played = 0;
  if (!renderer) return;
  int w = 0, h = 0;
  if (!limit && SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
  find_hidden(limit ? *limit : SDL_Rect{0, 0, w, h}, limit);
  // Every list starts unclipped, whatever the one before it left.
  SDL_RenderSetClipRect(renderer, limit);
  SDL_Rect clip = limit ? *limit : SDL_Rect{0, 0, 0, 0};
  for (std::size_t i = 0; i < _ops.size(); ++i) {
    const Op& op = _ops[i];
    if (op.kind != Kind::Clip && op.kind != Kind::NoClip) {
      if (_hidden[i] || (limit && op.kind != Kind::Clear && is_empty(meet(bounds(op, *limit), clip)))) continue;
      ++_played;
    }
    switch (op.kind) {
      case Kind::Clip:
        if (limit) {
          clip = meet(op.src, *limit);
          SDL_RenderSetClipRect(renderer, &clip);
        } else {
          SDL_RenderSetClipRect(renderer, &op.src);
        }
        break;
      case Kind::NoClip:
        if (limit) clip = *limit;
        SDL_RenderSetClipRect(renderer, limit);
        break;
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        if (limit) {
          // A clear ignores the clip: it covers the whole limit, and the clip comes back after.
          const SDL_Rect back = clip;
          SDL_RenderSetClipRect(renderer, limit);
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
          SDL_RenderFillRect(renderer, limit);
          SDL_RenderSetClipRect(renderer, &back);
        } else {
          SDL_RenderClear(renderer);
        }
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

bool DrawList::damage(const DrawList& shown, int width, int height, std::vector<SDL_Rect>& areas,
                      bool cut_resamples) const {
  areas.clear();
  if (!_comparable || !shown._comparable) return false;
  const auto first_drawing =
      std::find_if(_ops.begin(), _ops.end(), [](const Op& op) { return op.kind != Kind::Clip && op.kind != Kind::NoClip; });
  if (first_drawing == _ops.end() || first_drawing->kind != Kind::Clear) return false;
  const SDL_Rect full{0, 0, std::max(0, width), std::max(0, height)};
  Areas changed(areas, full);
  const std::size_t n = _ops.size(), m = shown._ops.size();
  // The clip each call is drawn under: the same call under another clip changes other pixels.
  const auto clips_of = [&](const DrawList& list) {
    std::vector<SDL_Rect> clips(list._ops.size());
    SDL_Rect clip = full;
    for (std::size_t i = 0; i < list._ops.size(); ++i) {
      const Op& op = list._ops[i];
      if (op.kind == Kind::Clip) clip = meet(op.src, full);
      if (op.kind == Kind::NoClip) clip = full;
      clips[i] = clip;
    }
    return clips;
  };
  const std::vector<SDL_Rect> clip_here = clips_of(*this), clip_there = clips_of(shown);
  const auto same_at = [&](std::size_t i, std::size_t j) {
    return same(clip_here[i], clip_there[j]) && same_op(_ops[i], shown, shown._ops[j]);
  };
  const auto mark = [&](const DrawList& list, const std::vector<SDL_Rect>& clips, std::size_t i) {
    const Op& op = list._ops[i];
    if (op.kind == Kind::Clip || op.kind == Kind::NoClip) return;
    changed.add(op.kind == Kind::Clear ? full : meet(list.bounds(op, full), clips[i]));
  };
  std::size_t head = 0;
  while (head < n && head < m && same_at(head, head)) ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && same_at(n - 1 - tail, m - 1 - tail)) ++tail;
  // Between the shared ends, calls that both lists draw in the same order change no pixel of
  // their own: a card sliding over the table leaves the lamp and the cots drawn after it as they
  // were. The longest such run of calls is kept; every other call, here or there, marks its
  // pixels. (A pixel that only kept calls cover is drawn by the same calls in the same order.)
  const std::size_t a = n - tail - head, b = m - tail - head;
  if (a > 0 && b > 0 && a * b <= MAX_ALIGNED) {
    // kept[i * (b + 1) + j]: how many calls the longest shared run of here[i..] and there[j..] has.
    std::vector<std::uint16_t> kept((a + 1) * (b + 1), 0);
    for (std::size_t i = a; i-- > 0;) {
      for (std::size_t j = b; j-- > 0;) {
        std::uint16_t& k = kept[i * (b + 1) + j];
        k = same_at(head + i, head + j) ? static_cast<std::uint16_t>(kept[(i + 1) * (b + 1) + j + 1] + 1)
                                        : std::max(kept[(i + 1) * (b + 1) + j], kept[i * (b + 1) + j + 1]);
      }
    }
    std::size_t i = 0, j = 0;
    while (i < a && j < b) {
      if (same_at(head + i, head + j)) {
        ++i;
        ++j;
      } else if (kept[(i + 1) * (b + 1) + j] >= kept[i * (b + 1) + j + 1]) {
        mark(*this, clip_here, head + i++);
      } else {
        mark(shown, clip_there, head + j++);
      }
    }
    for (; i < a; ++i) mark(*this, clip_here, head + i);
    for (; j < b; ++j) mark(shown, clip_there, head + j);
  } else {
    for (std::size_t i = head; i < n - tail; ++i) mark(*this, clip_here, i);
    for (std::size_t j = head; j < m - tail; ++j) mark(shown, clip_there, j);
  }
  // A stretched or turned picture cut by a rectangle would be sampled afresh from the cut: grow
  // the rectangle over it, again until none is cut.
  // Joining rectangles may bring a picture into one, so they are joined before each look.
  for (bool grew = true; grew;) {
    changed.settle();
    if (!cut_resamples || changed.whole()) break;
    grew = false;
    SDL_Rect clip = full;
    for (const Op& op : _ops) {
      if (op.kind == Kind::Clip) {
        clip = meet(op.src, full);
      } else if (op.kind == Kind::NoClip) {
        clip = full;
      } else if (op.kind == Kind::CopyTurned ||
                 (op.kind == Kind::Copy && (static_cast<int>(op.dst.w) != op.src.w || static_cast<int>(op.dst.h) != op.src.h))) {
        if (changed.take_whole(meet(bounds(op, full), clip))) grew = true;
      }
    }
  }
  return true;
}

SDL_Rect DrawList::bounds() const {
  const SDL_Rect everywhere{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
  SDL_Rect out{0, 0, 0, 0};
  for (const Op& op : _ops) {
    if (op.kind != Kind::Clear) out = join(out, bounds(op, everywhere));
  }
  if (is_empty(out)) return {0, 0, 0, 0};
  // Each call's bounds are widened by the filtering margin; the exact ones are wanted here.
  return {out.x + MARGIN, out.y + MARGIN, out.w - 2 * MARGIN, out.h - 2 * MARGIN};
}

bool DrawList::operator==(const DrawList& other) const {
  if (!_comparable || !other._comparable) return false;
  return _ops == other._ops && same_items(_rects, other._rects) && same_items(_xy, other._xy) &&
         same_items(_indices, other._indices);
}

}  // namespace eng
