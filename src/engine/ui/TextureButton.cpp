#include "engine/ui/TextureButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

TextureButton::TextureButton() = default;

void TextureButton::adopt_size(Face face) {
  if (face == Face::Normal && size.x == 0 && size.y == 0) size = _faces[0].natural_size();
}

void TextureButton::set_texture(Face face, const std::string& asset_path) {
  _faces[static_cast<size_t>(face)] = TextureSource(asset_path);
  adopt_size(face);
}

void TextureButton::set_image(Face face, std::shared_ptr<const Image> image) {
  _faces[static_cast<size_t>(face)] = TextureSource(std::move(image));
  adopt_size(face);
}

TextureButton::Face TextureButton::current_face() const {
  switch (state()) {
    case ButtonState::Disabled: return Face::Disabled;
    case ButtonState::Pressed:
    case ButtonState::HoverPressed: return Face::Pressed;
    case ButtonState::Hover: return Face::Hover;
    case ButtonState::Normal: return Face::Normal;
  }
  return Face::Normal;
}

void TextureButton::draw(Canvas& canvas) const {
  const TextureSource& face = _faces[static_cast<size_t>(current_face())];
  const Texture* t = face.empty() ? nullptr : face.get(canvas.graphics());
  if (!t) t = _faces[0].get(canvas.graphics());
  if (t) canvas.draw_texture(*t, local_rect());
}

void TextureButton::apply_layout(const nlohmann::json& entry) {
  BaseButton::apply_layout(entry);
  const char* keys[4] = {"texture_normal", "texture_hover", "texture_pressed", "texture_disabled"};
  for (int i = 0; i < 4; ++i) {
    const std::string path = LayoutValues::string(entry, keys[i], "");
    if (!path.empty()) set_texture(static_cast<Face>(i), path);
  }
}

}  // namespace eng
