#include "engine/ui/StyleBox.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {
namespace {

// A rounded rectangle as a convex outline, corners approximated by short segments.
std::vector<Vec2> rounded(Rect r, double radius) {
  radius = std::clamp(radius, 0.0, std::min(r.size.x, r.size.y) / 2);
  if (radius < 0.5) return {r.pos, {r.pos.x + r.size.x, r.pos.y}, r.pos + r.size, {r.pos.x, r.pos.y + r.size.y}};
  const int steps = std::clamp(static_cast<int>(radius / 2), 3, 12);
  const Vec2 centres[4] = {{r.pos.x + r.size.x - radius, r.pos.y + radius},
                           {r.pos.x + r.size.x - radius, r.pos.y + r.size.y - radius},
                           {r.pos.x + radius, r.pos.y + r.size.y - radius},
                           {r.pos.x + radius, r.pos.y + radius}};
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(4 * (steps + 1)));
  constexpr double PI = 3.14159265358979323846;
  for (int corner = 0; corner < 4; ++corner) {
    const double start = -PI / 2 + corner * PI / 2;
    for (int i = 0; i <= steps; ++i) {
      const double a = start + (PI / 2) * i / steps;
      out.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
  return out;
}

std::vector<int> fan(size_t n) {
  std::vector<int> indices;
  for (size_t i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  return indices;
}

}  // namespace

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
  const std::string kind = LayoutValues::string(value, "kind", value.contains("texture") ? "texture" : "flat");
  if (kind == "texture") {
    s = textured(LayoutValues::string(value, "texture", ""), LayoutValues::margins(value, "margins", {}));
    s.modulate = LayoutValues::color(value, "modulate", s.modulate);
  } else if (kind == "flat") {
    s = flat(LayoutValues::color(value, "color", s.color), LayoutValues::number(value, "corner_radius", 0),
             LayoutValues::number(value, "border_width", 0), LayoutValues::color(value, "border_color", s.border_color));
  }
  s.content_margins = LayoutValues::margins(value, "content_margins", s.content_margins);
  return s;
}

Rect StyleBox::content_rect(Rect r) const {
  const Canvas::Margins& m = content_margins;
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
  if (corner_radius < 0.5 && border_width <= 0) {
    canvas.fill_rect(rect, color);
    return;
  }
  Rect inner = rect;
  if (border_width > 0 && border_color.a > 0) {
    const std::vector<Vec2> outline = rounded(rect, corner_radius);
    canvas.fill_triangles(outline, fan(outline.size()), border_color);
    inner = {{rect.pos.x + border_width, rect.pos.y + border_width},
             {rect.size.x - 2 * border_width, rect.size.y - 2 * border_width}};
    if (inner.size.x <= 0 || inner.size.y <= 0) return;
  }
  const std::vector<Vec2> fill = rounded(inner, std::max(0.0, corner_radius - (inner.pos.x - rect.pos.x)));
  canvas.fill_triangles(fill, fan(fill.size()), color);
}

}  // namespace eng
