#include "engine/ui/Button.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {
namespace {

const char* const LOOK_NAMES[Button::LOOK_COUNT] = {"normal", "hover", "focus", "pressed", "hover_pressed", "disabled"};

}  // namespace

Button::Button() {
  set_style(Look::Normal, StyleBox::flat(Color::rgb(0x3a4a6b), 8));
  set_style(Look::Hover, StyleBox::flat(Color::rgb(0x4a5f8a), 8));
  set_style(Look::Pressed, StyleBox::flat(Color::rgb(0x2a3650), 8));
  set_style(Look::Disabled, StyleBox::flat(Color::rgb(0x3a3a3a), 8));
  set_text_color(Look::Normal, {1, 1, 1, 1});
  set_text_color(Look::Disabled, {0.6f, 0.6f, 0.6f, 1});
}

Button::Look Button::look_of(ButtonState state) {
  switch (state) {
    case ButtonState::Normal: return Look::Normal;
    case ButtonState::Hover: return Look::Hover;
    case ButtonState::Pressed: return Look::Pressed;
    case ButtonState::HoverPressed: return Look::HoverPressed;
    case ButtonState::Disabled: return Look::Disabled;
  }
  return Look::Normal;
}

const StyleBox& Button::current_style() const {
  static const StyleBox none;
  const Look look = look_of(state());
  if (style_for(look)) return *style_for(look);
  if (look == Look::HoverPressed && style_for(Look::Pressed)) return *style_for(Look::Pressed);
  return style_for(Look::Normal) ? *style_for(Look::Normal) : none;
}

Color Button::current_text_color() const {
  const Look look = look_of(state());
  const auto& own = _colors[static_cast<size_t>(look)];
  if (own) return *own;
  const auto& pressed = _colors[static_cast<size_t>(Look::Pressed)];
  if (look == Look::HoverPressed && pressed) return *pressed;
  const auto& normal = _colors[static_cast<size_t>(Look::Normal)];
  return normal ? *normal : Color{1, 1, 1, 1};
}

const std::string& Button::shown_text() const { return _keyed.shown(text, text_key); }

void Button::draw(Canvas& canvas) const {
  const Rect box = local_rect();
  const StyleBox& style = current_style();
  style.draw(canvas, box);
  if (has_focus() && !disabled && style_for(Look::Focus)) style_for(Look::Focus)->draw(canvas, box);
  Canvas::Text look;
  look.font_file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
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
  align = LayoutValues::align(entry, "align", align);
  if (!entry.is_object()) return;
  for (int i = 0; i < LOOK_COUNT; ++i) {
    const char* name = LOOK_NAMES[i];
    if (entry.contains("styles") && entry["styles"].is_object() && entry["styles"].contains(name)) {
      _styles[static_cast<size_t>(i)] = StyleBox::from_json(entry["styles"][name]);
    }
    if (entry.contains("font_colors") && entry["font_colors"].is_object() && entry["font_colors"].contains(name)) {
      Color c;
      if (LayoutValues::parse_color(entry["font_colors"][name], c)) _colors[static_cast<size_t>(i)] = c;
    }
  }
}

}  // namespace eng
