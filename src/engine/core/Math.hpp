#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

inline constexpr double PI = 3.14159265358979323846;

inline double deg_to_rad(double deg) { return deg * (PI / 180.0); }
inline double rad_to_deg(double rad) { return rad * (180.0 / PI); }
inline double lerp(double from, double to, double weight) { return from + (to - from) * weight; }

// A point or a displacement in screen space: pixels, y grows downward.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
  // Component by component, as for scales.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(double s) { return *this = *this * s; }
  Vec2& operator/=(double s) { return *this = *this / s; }
  constexpr bool operator==(const Vec2&) const = default;

  double length() const { return std::sqrt(x * x + y * y); }
  constexpr double length_squared() const { return x * x + y * y; }
  constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
  double distance_to(Vec2 o) const { return (o - *this).length(); }
  // The same direction with length 1; the zero vector stays zero.
  Vec2 normalized() const {
    const double len = length();
    return len > 0.0 ? *this / len : Vec2{};
  }
  // Turned by the given degrees, clockwise on screen.
  Vec2 rotated(double deg) const {
    const double r = deg_to_rad(deg);
    const double c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
  static Vec2 lerp(Vec2 a, Vec2 b, double w) { return {eng::lerp(a.x, b.x, w), eng::lerp(a.y, b.y, w)}; }
};

constexpr Vec2 operator*(double s, Vec2 v) { return v * s; }

// An axis-aligned rectangle: its top-left corner and its size.
struct Rect {
  Vec2 pos;
  Vec2 size;

  constexpr Vec2 end() const { return pos + size; }
  constexpr Vec2 center() const { return pos + size * 0.5; }
  constexpr bool has_area() const { return size.x > 0.0 && size.y > 0.0; }
  // True for points on the top and left edges, false on the bottom and right ones.
  constexpr bool contains(Vec2 p) const {
    return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
  }
  // True when the two share some area; touching edges do not count.
  constexpr bool intersects(const Rect& o) const {
    return pos.x < o.pos.x + o.size.x && o.pos.x < pos.x + size.x && pos.y < o.pos.y + o.size.y &&
           o.pos.y < pos.y + size.y;
  }
  // The smallest rectangle holding both.
  Rect merged(const Rect& o) const {
    const Vec2 lo{std::fmin(pos.x, o.pos.x), std::fmin(pos.y, o.pos.y)};
    const Vec2 hi{std::fmax(end().x, o.end().x), std::fmax(end().y, o.end().y)};
    return {lo, hi - lo};
  }
  constexpr Rect grown(double by) const { return {pos - Vec2{by, by}, size + Vec2{2 * by, 2 * by}}; }
  constexpr bool operator==(const Rect&) const = default;
};

// A colour with straight alpha, every channel in 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  // From 0xRRGGBB, opaque.
  static constexpr Color rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
  }
  // From 0xRRGGBBAA.
  static constexpr Color rgba(std::uint32_t hex) {
    return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
  }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color transparent() { return {1.0f, 1.0f, 1.0f, 0.0f}; }

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  // Channel by channel: how modulation combines.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color lerp(const Color& x, const Color& y, double w) {
    auto mix = [w](float p, float q) { return static_cast<float>(eng::lerp(p, q, w)); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
  }
};

// A 2x3 affine map: apply(p) = (a*x + c*y + tx, b*x + d*y + ty). (A * B) applies B first.
struct Transform2D {
  double a = 1.0, b = 0.0;
  double c = 0.0, d = 1.0;
  double tx = 0.0, ty = 0.0;

  static constexpr Transform2D identity() { return {}; }
  static constexpr Transform2D translation(Vec2 t) { return {1.0, 0.0, 0.0, 1.0, t.x, t.y}; }
  static constexpr Transform2D scaling(Vec2 s) { return {s.x, 0.0, 0.0, s.y, 0.0, 0.0}; }
  // Clockwise on screen for positive degrees.
  static Transform2D rotation(double deg) {
    const double r = deg_to_rad(deg);
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0.0, 0.0};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part: for directions and sizes.
  constexpr Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The bounding box of the mapped rectangle.
  Rect apply(const Rect& r) const {
    const Vec2 p0 = apply(r.pos), p1 = apply(Vec2{r.end().x, r.pos.y});
    const Vec2 p2 = apply(r.end()), p3 = apply(Vec2{r.pos.x, r.end().y});
    const Vec2 lo{std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x)),
                  std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y))};
    const Vec2 hi{std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x)),
                  std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y))};
    return {lo, hi - lo};
  }
  constexpr Transform2D operator*(const Transform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr double determinant() const { return a * d - b * c; }
  // The inverse map; a degenerate map (zero scale) inverts to the identity rather than to NaNs.
  constexpr Transform2D inverse() const {
    const double det = determinant();
    if (det == 0.0) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  constexpr Vec2 origin() const { return {tx, ty}; }
  // The rotation, in degrees clockwise, of a map without skew.
  double rotation_deg() const { return rad_to_deg(std::atan2(b, a)); }
  // The scale of a map without skew; a mirrored map gets a negative y scale.
  Vec2 scale() const {
    const double sx = std::sqrt(a * a + b * b);
    return {sx, sx > 0.0 ? determinant() / sx : std::sqrt(c * c + d * d)};
  }
};

}  // namespace eng
