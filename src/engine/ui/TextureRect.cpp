/*
 * Draws one picture inside the element's rectangle. The setters replace the source and let it fill
 * in a size that is still 0 x 0. Drawing derives a destination rectangle from the stretch mode,
 * then mirrors it by giving it a negative width or height.
 */
#include "engine/ui/TextureRect.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

TextureRect::TextureRect() { mouse_filter = MouseFilter::Pass; }

void TextureRect::adopt_size() {
  if (size.x == 0 && size.y == 0) size = _texture.natural_size();
}

void TextureRect::set_texture(const std::string& asset_path) {
  _texture = TextureSource(asset_path);
  adopt_size();
}

void TextureRect::set_image(std::shared_ptr<const Image> image) {
  _texture = TextureSource(std::move(image));
  adopt_size();
}

void TextureRect::draw(Canvas& canvas) const {
  const Texture* t = _texture.get(canvas.graphics());
  if (!t) return;
  const Vec2 natural{static_cast<double>(t->width()), static_cast<double>(t->height())};
  Rect dst{{0, 0}, size.x == 0 && size.y == 0 ? natural : size};
  if (stretch == Stretch::KeepAspectCentered && natural.x > 0 && natural.y > 0) {
    // The smaller ratio fits both axes: a 100 x 50 picture in a 200 x 200 element gives k = min(2,
    // 4) = 2, so it is drawn 200 x 100 at (0, 50).
    const double k = std::min(size.x / natural.x, size.y / natural.y);
    dst.size = natural * k;
    dst.pos = (size - dst.size) * 0.5;
  } else if (stretch == Stretch::KeepCentered) {
    // A picture larger than the element gets a negative offset and sticks out equally on opposite
    // sides.
    dst = {(size - natural) * 0.5, natural};
  }
  if (flip_h) {
    // The origin must move before the width changes sign: x 10 with width 30 becomes x 40 with
    // width -30, the same span.
    dst.pos.x += dst.size.x;
    dst.size.x = -dst.size.x;
  }
  if (flip_v) {
    dst.pos.y += dst.size.y;
    dst.size.y = -dst.size.y;
  }
  canvas.draw_texture(*t, dst);
}

void TextureRect::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  const std::string path = LayoutValues::string(entry, "texture", "");
  if (!path.empty()) set_texture(path);
  const std::string mode = LayoutValues::string(entry, "stretch", "");
  // A mode that matches none of these names leaves the stretch as it was.
  if (mode == "scale") stretch = Stretch::Scale;
  if (mode == "keep_aspect_centered") stretch = Stretch::KeepAspectCentered;
  if (mode == "keep_centered") stretch = Stretch::KeepCentered;
  flip_h = LayoutValues::boolean(entry, "flip_h", flip_h);
  flip_v = LayoutValues::boolean(entry, "flip_v", flip_v);
}

}  // namespace eng
