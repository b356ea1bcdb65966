/*
 * Answers where an element lies and whether a point hits it, both through its global transform,
 * and keeps the hover flag in step with its signals.
 */
#include "engine/ui/Control.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {

Control::Control() = default;

Rect Control::global_rect_of(const Node& node) {
  const Rect local = node.local_rect();
  const Transform2D t = node.global_transform();
  const Vec2 corners[4] = {t.apply(local.pos), t.apply(Vec2{local.pos.x + local.size.x, local.pos.y}),
                           t.apply(local.pos + local.size), t.apply(Vec2{local.pos.x, local.pos.y + local.size.y})};
  Vec2 lo = corners[0], hi = corners[0];
  // All four corners count, since rotation can make any of them the outermost: 100 by 20 turned by
  // 90 degrees gives 20 by 100.
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo, hi - lo};
}

bool Control::has_point(Vec2 design_point) const {
  const Vec2 local = global_transform().inverse().apply(design_point);
  const Rect r = local_rect();
  // Right and bottom edges are excluded: at width 100, x = 99.9 hits and x = 100 misses.
  return local.x >= r.pos.x && local.y >= r.pos.y && local.x < r.pos.x + r.size.x && local.y < r.pos.y + r.size.y;
}

void Control::apply_layout(const nlohmann::json& entry) {
  size = LayoutValues::vec2(entry, "size", size);
  mouse_filter = LayoutValues::mouse_filter(entry, "mouse_filter", mouse_filter);
}

void Control::pointer_entered() {
  // Set before the signal, so a handler that asks hovered() gets the new state.
  _hovered = true;
  mouse_entered.emit();
}

void Control::pointer_exited() {
  _hovered = false;
  mouse_exited.emit();
}

void Control::pointer_pressed(Vec2, int) {}

void Control::pointer_released(Vec2, int, bool) {}

}  // namespace eng
