#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/render/Canvas.hpp"
#include "engine/render/TextImage.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/KeyedText.hpp"
#include "engine/ui/StyleBox.hpp"

namespace eng {

// A push button with a text and a look per state: a style (flat or nine-sliced picture) and a
// text colour for normal, hover, focus, pressed, hover-pressed and disabled. A state without its
// own style borrows one (hover-pressed -> pressed -> normal, others -> normal); focus is drawn
// over the state's style when set.
class Button : public BaseButton {
 public:

  std::string text;
  // When set, the text shown is this key's translation.
  std::string text_key;
  double font_size = 24;
  bool bold = false;
  // A font file of its own (under the asset fonts folder); empty for the default face, bold or not.
  std::string font;
  TextImage::Align align = TextImage::Align::Center;

  Button();
  void set_style(ButtonState look, StyleBox style) { _styles[static_cast<size_t>(look)] = std::move(style); }
  void set_text_color(ButtonState look, Color color) { _colors[static_cast<size_t>(look)] = color; }
  // The style and text colour drawn now.
  const StyleBox& current_style() const;
  Color current_text_color() const;
  const std::string& shown_text() const;

  void draw(Canvas& canvas) const override;
  // "text", "text_key", "font_size", "bold", "font", "align", "styles": {look: style},
  // "font_colors": {look: colour} with looks "normal", "hover", "focus", "pressed",
  // "hover_pressed", "disabled".
  void apply_layout(const nlohmann::json& entry) override;


 private:
  const std::optional<StyleBox>& style_for(ButtonState look) const { return _styles[static_cast<size_t>(look)]; }

  std::array<std::optional<StyleBox>, BUTTON_STATE_COUNT> _styles;
  std::array<std::optional<Color>, BUTTON_STATE_COUNT> _colors;
  mutable TextImage _image;
  KeyedText _keyed;
};

}  // namespace eng
