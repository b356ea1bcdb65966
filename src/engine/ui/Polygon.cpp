/*
 * Fills an outline with triangles that draw computes when needed and keeps between frames. The
 * cache is compared by value, so points can be edited directly without announcing the change.
 */
#include "engine/ui/Polygon.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/render/Triangulator.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

Rect Polygon::local_rect() const {
  if (size.x != 0 || size.y != 0 || points.empty()) return Control::local_rect();
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi - lo};
}

void Polygon::draw(Canvas& canvas) const {
  if (points != _triangulated) {
    _triangulated = points;
    _triangles = Triangulator::triangulate(points);
  }
  canvas.fill_triangles(points, _triangles, color);
}

void Polygon::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  // A "points" value that is not an array empties the outline, because the reader returns an empty
  // list rather than the current points.
  if (entry.is_object() && entry.contains("points")) points = LayoutValues::points(entry, "points");
  color = LayoutValues::color(entry, "color", color);
}

}  // namespace eng
