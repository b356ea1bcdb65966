#pragma once
#include <array>
#include <string>

#include "engine/render/TextureSource.hpp"
#include "engine/ui/BaseButton.hpp"

namespace eng {

class Image;

// A button drawn as a picture per state (normal, hover, pressed, disabled; missing ones show the
// normal picture), stretched over its rectangle.
class TextureButton : public BaseButton {
 public:
  TextureButton();
  // The picture of a state from an asset path; the normal one gives an empty size its own.
  void set_texture(ButtonState state, const std::string& asset_path);
  void set_image(ButtonState state, std::shared_ptr<const Image> image);
  // The state whose picture is drawn now: Normal, Hover, Pressed or Disabled.
  ButtonState current_face() const;
  // The picture set for a state (empty when the state borrows the normal one).
  const TextureSource& texture(ButtonState state) const { return _faces[static_cast<std::size_t>(state)]; }

  void draw(Canvas& canvas) const override;
  // "texture_normal", "texture_hover", "texture_pressed", "texture_disabled".
  void apply_layout(const nlohmann::json& entry) override;

 private:
  void adopt_size(ButtonState state);
  std::array<TextureSource, BUTTON_STATE_COUNT> _faces;
};

}  // namespace eng
