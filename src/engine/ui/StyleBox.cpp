/*
 * Describes and draws a box background: a flat rounded rectangle with an optional border, or a
 * texture drawn whole or in nine slices. The factories and from_json fill one value whose kind
 * picks the branch in draw, while content_rect applies the padding whatever the kind.
 */
#include "engine/ui/StyleBox.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

StyleBox StyleBox::flat(Color color, double corner_radius, double border_width, Color border_color) {
  StyleBox s;
  s.kind = Kind::Flat;
  s.color = color;
  s.corner_radius = corner_radius;
  s.border_width = border_width;
  s.border_color = border_color;
  return s;
}

StyleBox StyleBox::textured(const std::string& asset_path, Canvas::Margins margins) {
  StyleBox s;
  s.kind = Kind::Texture;
  s.texture = TextureSource(asset_path);
  s.margins = margins;
  return s;
}

StyleBox StyleBox::from_json(const nlohmann::json& value) {
  if (value.is_string()) return textured(value.get<std::string>(), {});
  StyleBox s;
  if (!value.is_object()) return s;
  // An explicit "kind" wins; without one, the presence of "texture" decides.
  const std::string kind = LayoutValues::string(value, "kind", value.contains("texture") ? "texture" : "flat");
  if (kind == "texture") {
    s = textured(LayoutValues::string(value, "texture", ""), LayoutValues::margins(value, "margins", {}));
    s.modulate = LayoutValues::color(value, "modulate", s.modulate);
  } else if (kind == "flat") {
    s = flat(LayoutValues::color(value, "color", s.color), LayoutValues::number(value, "corner_radius", 0),
             LayoutValues::number(value, "border_width", 0), LayoutValues::color(value, "border_color", s.border_color));
  }
  // Read last because the branches above replace s whole and would discard it. An unknown kind
  // also gets here, with the rest of s at its defaults.
  s.content_margins = LayoutValues::margins(value, "content_margins", s.content_margins);
  return s;
}

Rect StyleBox::content_rect(Rect r) const {
  const Canvas::Margins& m = content_margins;
  // The size stops at zero: a width of 10 with side margins of 8 gives 0, not -6, while the
  // position still moves by the full margin.
  return {{r.pos.x + m.left, r.pos.y + m.top}, {std::max(0.0, r.size.x - m.left - m.right), std::max(0.0, r.size.y - m.top - m.bottom)}};
}

void StyleBox::draw(Canvas& canvas, Rect rect) const {
  if (rect.size.x <= 0 || rect.size.y <= 0) return;
  if (kind == Kind::Texture) {
    if (const Texture* t = texture.get(canvas.graphics())) {
      if (margins.left + margins.top + margins.right + margins.bottom > 0) {
        canvas.draw_nine_slice(*t, rect, margins, modulate);
      } else {
        canvas.draw_texture(*t, rect, modulate);
      }
    }
    return;
  }
  if (kind != Kind::Flat) return;
  Rect inner = rect;
  // The border is a full rectangle painted first, and the fill then covers all but its rim. When
  // the border takes up the whole width or height, only its colour is drawn.
  if (border_width > 0 && border_color.a > 0) {
    canvas.fill_rounded_rect(rect, corner_radius, border_color);
    inner = {{rect.pos.x + border_width, rect.pos.y + border_width},
             {rect.size.x - 2 * border_width, rect.size.y - 2 * border_width}};
    if (inner.size.x <= 0 || inner.size.y <= 0) return;
  }
  // The difference in x is the inset, 0 without a border. A radius of 8 with a border of 3 gives
  // the fill a radius of 5, so both curves share a centre.
  canvas.fill_rounded_rect(inner, std::max(0.0, corner_radius - (inner.pos.x - rect.pos.x)), color);
}

}  // namespace eng
