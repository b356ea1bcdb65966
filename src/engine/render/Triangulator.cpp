#include "engine/render/Triangulator.hpp"

#include <cmath>

namespace eng {
namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Takes out of the ring every vertex that adds no area: a repeat of its neighbour, a point on a
// straight run, the tip of a spike that doubles back. None of them can be an ear, and left in they
// would stop the clipping short, so a polygon whose points gather on one spot (a shape that
// shrinks as it animates) would lose some of its triangles.
void drop_flat_vertices(const std::vector<Vec2>& points, std::vector<int>& ring) {
  constexpr double FLAT = 1e-9;
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    for (size_t k = 0; k < ring.size() && ring.size() >= 3;) {
      const size_t m = ring.size();
      const Vec2 a = points[static_cast<size_t>(ring[(k + m - 1) % m])];
      const Vec2 b = points[static_cast<size_t>(ring[k])];
      const Vec2 c = points[static_cast<size_t>(ring[(k + 1) % m])];
      if (std::abs(cross(a, b, c)) <= FLAT) {
        ring.erase(ring.begin() + static_cast<long>(k));
        changed = true;
      } else {
        ++k;
      }
    }
  }
}

}  // namespace

double Triangulator::signed_area2(const std::vector<Vec2>& points) {
  double sum = 0;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

std::vector<int> Triangulator::triangulate(const std::vector<Vec2>& points) {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  const double area = signed_area2(points);
  if (std::abs(area) < 1e-12) return out;
  // Work on a positively wound ring so every ear is a left turn.
  std::vector<int> ring(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = area > 0 ? i : n - 1 - i;
  drop_flat_vertices(points, ring);
  if (ring.size() < 3) return out;
  out.reserve(static_cast<size_t>(n - 2) * 3);
  int guard = 0;
  size_t i = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    const size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = points[static_cast<size_t>(ia)], b = points[static_cast<size_t>(ib)], c = points[static_cast<size_t>(ic)];
    bool ear = cross(a, b, c) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      const int ik = ring[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      // Where the outline touches itself, the same spot comes round again: not in the way.
      const Vec2 pk = points[static_cast<size_t>(ik)];
      if (pk == a || pk == b || pk == c) continue;
      if (inside_triangle(points[static_cast<size_t>(ik)], a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i % m));
      i = i % ring.size();
    } else {
      i = (i + 1) % m;
    }
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace eng
