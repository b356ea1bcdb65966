/*
 * Keeps one picture source per button state and draws the one that suits the current state. The
 * setters store a source at the state's index, then let the Normal one supply a size that is still
 * unset. Drawing first folds the button's states into four faces, then falls back to slot 0 when
 * the chosen face yields no texture.
 */
#include "engine/ui/TextureButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

TextureButton::TextureButton() = default;

void TextureButton::adopt_size(ButtonState state) {
  // Only zero on both axes counts as unset; a size of 0 x 40 is kept.
  if (state == ButtonState::Normal && size.x == 0 && size.y == 0) size = _faces[0].natural_size();
}

void TextureButton::set_texture(ButtonState state, const std::string& asset_path) {
  _faces[static_cast<size_t>(state)] = TextureSource(asset_path);
  adopt_size(state);
}

void TextureButton::set_image(ButtonState state, std::shared_ptr<const Image> image) {
  _faces[static_cast<size_t>(state)] = TextureSource(std::move(image));
  adopt_size(state);
}

ButtonState TextureButton::current_face() const {
  switch (state()) {
    case ButtonState::Disabled: return ButtonState::Disabled;
    case ButtonState::Pressed:
    case ButtonState::HoverPressed: return ButtonState::Pressed;
    case ButtonState::Hover: return ButtonState::Hover;
    case ButtonState::Normal:
    case ButtonState::Focus: return ButtonState::Normal;
  }
  return ButtonState::Normal;
}

void TextureButton::draw(Canvas& canvas) const {
  const TextureSource& face = _faces[static_cast<size_t>(current_face())];
  const Texture* t = face.empty() ? nullptr : face.get(canvas.graphics());
  // Also reached when a face has a source but get() returns null, so that state shows the normal
  // picture instead of nothing.
  if (!t) t = _faces[0].get(canvas.graphics());
  if (t) canvas.draw_texture(*t, local_rect());
}

void TextureButton::apply_layout(const nlohmann::json& entry) {
  // The base goes first so that a size it sets is already there when adopt_size() looks for 0 x 0.
  BaseButton::apply_layout(entry);
  const struct {
    const char* key;
    ButtonState state;
  } faces[] = {{"texture_normal", ButtonState::Normal},
               {"texture_hover", ButtonState::Hover},
               {"texture_pressed", ButtonState::Pressed},
               {"texture_disabled", ButtonState::Disabled}};
  for (const auto& f : faces) {
    const std::string path = LayoutValues::string(entry, f.key, "");
    if (!path.empty()) set_texture(f.state, path);
  }
}

}  // namespace eng
