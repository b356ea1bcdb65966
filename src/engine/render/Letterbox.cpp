/*
 * Fits the design space into a window and converts points both ways with the resulting scale and
 * offset.
 */
#include "engine/render/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::fit(int window_width, int window_height) {
  Letterbox box;
  if (window_width <= 0 || window_height <= 0) {
    box.scale = 0.0;
    return box;
  }
  // The tighter side decides: a 1600x720 window allows 1.25 and 1, so the scale is 1 and 160
  // pixels remain left and right.
  box.scale = std::min(window_width / DESIGN_WIDTH, window_height / DESIGN_HEIGHT);
  box.offset = {(window_width - DESIGN_WIDTH * box.scale) / 2.0, (window_height - DESIGN_HEIGHT * box.scale) / 2.0};
  return box;
}

Vec2 Letterbox::to_design(Vec2 window_point) const {
  // Avoids dividing by the zero scale of a degenerate window.
  if (scale <= 0.0) return {};
  return {(window_point.x - offset.x) / scale, (window_point.y - offset.y) / scale};
}

Vec2 Letterbox::to_window(Vec2 design_point) const {
  return {design_point.x * scale + offset.x, design_point.y * scale + offset.y};
}

Rect Letterbox::viewport() const {
  // Edges are rounded rather than the size, so opposite sides both land on whole pixels.
  const double left = std::round(offset.x), top = std::round(offset.y);
  const double right = std::round(offset.x + DESIGN_WIDTH * scale);
  const double bottom = std::round(offset.y + DESIGN_HEIGHT * scale);
  return {{left, top}, {right - left, bottom - top}};
}

}  // namespace eng
