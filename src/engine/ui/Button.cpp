/*
 * Draws a text button whose look follows the state reported by its base class. Styles and text
 * colours sit in per-state tables: the constructor fills in defaults, a layout entry may replace
 * some, and drawing looks up the current state with fallbacks for empty slots.
 */
#include "engine/ui/Button.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {
namespace {

// A name's position here is its index into the style and colour tables, so the order must match
// the ButtonState values.
const char* const LOOK_NAMES[BUTTON_STATE_COUNT] = {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"};

}  // namespace

// Hover-pressed and focus get no style here: the first falls back to the pressed look, and the
// second draws nothing until one is set.
Button::Button() {
  set_style(ButtonState::Normal, StyleBox::flat(Color::rgb(0x3a4a6b), 8));
  set_style(ButtonState::Hover, StyleBox::flat(Color::rgb(0x4a5f8a), 8));
  set_style(ButtonState::Pressed, StyleBox::flat(Color::rgb(0x2a3650), 8));
  set_style(ButtonState::Disabled, StyleBox::flat(Color::rgb(0x3a3a3a), 8));
  set_text_color(ButtonState::Normal, {1, 1, 1, 1});
  set_text_color(ButtonState::Disabled, {0.6f, 0.6f, 0.6f, 1});
}

const StyleBox& Button::current_style() const {
  // Static because the function returns a reference, which must outlive the call.
  static const StyleBox none;
  const ButtonState look = state();
  if (style_for(look)) return *style_for(look);
  // An "on" button under the pointer tries its own style, then the pressed one, then normal; other
  // states go straight to normal.
  if (look == ButtonState::HoverPressed && style_for(ButtonState::Pressed)) return *style_for(ButtonState::Pressed);
  return style_for(ButtonState::Normal) ? *style_for(ButtonState::Normal) : none;
}

Color Button::current_text_color() const {
  const ButtonState look = state();
  const auto& own = _colors[static_cast<size_t>(look)];
  if (own) return *own;
  const auto& pressed = _colors[static_cast<size_t>(ButtonState::Pressed)];
  if (look == ButtonState::HoverPressed && pressed) return *pressed;
  const auto& normal = _colors[static_cast<size_t>(ButtonState::Normal)];
  return normal ? *normal : Color{1, 1, 1, 1};
}

const std::string& Button::shown_text() const { return _keyed.shown(text, text_key); }

void Button::draw(Canvas& canvas) const {
  const Rect box = local_rect();
  const StyleBox& style = current_style();
  style.draw(canvas, box);
  // The focus style is an extra layer over the state's style and under the text, not a replacement
  // for it.
  if (has_focus() && !disabled && style_for(ButtonState::Focus)) style_for(ButtonState::Focus)->draw(canvas, box);
  Canvas::Text look;
  look.font_file = DefaultFonts::pick(font, bold);
  look.font_size = font_size;
  look.align = align;
  look.valign = Canvas::VAlign::Center;
  look.color = current_text_color();
  canvas.draw_text(_image, shown_text(), style.content_rect(box), look);
}

void Button::apply_layout(const nlohmann::json& entry) {
  BaseButton::apply_layout(entry);
  text = LayoutValues::string(entry, "text", text);
  text_key = LayoutValues::string(entry, "text_key", text_key);
  font_size = LayoutValues::number(entry, "font_size", font_size);
  bold = LayoutValues::boolean(entry, "bold", bold);
  font = LayoutValues::string(entry, "font", font);
  align = LayoutValues::align(entry, "align", align);
  if (!entry.is_object()) return;
  // Only states named in the entry change; the others keep what they had.
  for (int i = 0; i < BUTTON_STATE_COUNT; ++i) {
    const char* name = LOOK_NAMES[i];
    if (entry.contains("styles") && entry["styles"].is_object() && entry["styles"].contains(name)) {
      _styles[static_cast<size_t>(i)] = StyleBox::from_json(entry["styles"][name]);
    }
    if (entry.contains("font_colors") && entry["font_colors"].is_object() && entry["font_colors"].contains(name)) {
      Color c;
      // A colour that does not parse leaves the earlier one in place.
      if (LayoutValues::parse_color(entry["font_colors"][name], c)) _colors[static_cast<size_t>(i)] = c;
    }
  }
}

}  // namespace eng
