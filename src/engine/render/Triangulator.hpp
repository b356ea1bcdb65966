#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

// Splits a simple polygon (convex or concave, either winding, no self-crossings) into triangles.
class Triangulator {
 public:
  // Indices into `points`, three per triangle (ear clipping). Fewer than three points, or a
  // polygon of zero area, gives no triangles.
  static std::vector<int> triangulate(const std::vector<Vec2>& points);
  // Twice the signed area; positive for clockwise points on a y-down screen.
  static double signed_area2(const std::vector<Vec2>& points);
};

}  // namespace eng
