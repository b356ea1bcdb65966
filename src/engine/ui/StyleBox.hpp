#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/TextureSource.hpp"

namespace eng {

// How a rectangle is filled behind an element: nothing, a flat colour (with an optional rounded
// border), or a nine-sliced picture.
class StyleBox {
 public:
  enum class Kind { Empty, Flat, Texture };

  Kind kind = Kind::Empty;
  // Flat
  Color color{1, 1, 1, 1};
  Color border_color{0, 0, 0, 0};
  double border_width = 0;
  double corner_radius = 0;
  // Texture
  TextureSource texture;
  Canvas::Margins margins;
  Color modulate{1, 1, 1, 1};
  // Room kept free inside the box for content such as a button's text.
  Canvas::Margins content_margins;

  static StyleBox flat(Color color, double corner_radius = 0, double border_width = 0, Color border_color = {0, 0, 0, 0});
  static StyleBox textured(const std::string& asset_path, Canvas::Margins margins);
  // {"kind": "flat", "color", "border_color", "border_width", "corner_radius"} or
  // {"kind": "texture", "texture": path, "margins", "modulate"}; plus "content_margins". A string
  // is a texture path with no margins.
  static StyleBox from_json(const nlohmann::json& value);

  bool empty() const { return kind == Kind::Empty; }
  void draw(Canvas& canvas, Rect rect) const;
  // `rect` less the content margins.
  Rect content_rect(Rect rect) const;
};

}  // namespace eng
