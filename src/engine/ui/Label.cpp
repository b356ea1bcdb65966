/*
 * Draws a background with text over it, and can size the label to that text. Drawing stores the
 * measured text size and a later layout pass turns it into a height, so a change of text reaches
 * the height only after it has been drawn.
 */
#include "engine/ui/Label.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

Label::Label() { mouse_filter = MouseFilter::Ignore; }

const std::string& Label::shown_text() const { return _keyed.shown(text, text_key); }

void Label::draw(Canvas& canvas) const {
  const Rect box = local_rect();
  background.draw(canvas, box);
  Canvas::Text look;
  look.font_file = DefaultFonts::pick(font, bold);
  look.font_size = font_size;
  look.wrap = wrap;
  look.align = align;
  look.valign = valign;
  look.color = color;
  _text_size = canvas.draw_text(_image, shown_text(), background.content_rect(box), look).size;
}

void Label::set_fit_height(bool fit) {
  // Turning it off only clears the flag: layout() then returns early and the last height remains.
  _fit_height = fit;
  // Only labels that fit their height take part in the tree's layout pass.
  if (fit) take_layout_pass();
}

void Label::layout() {
  // Measured by the last draw: text is laid out only where there are fonts and a pixel scale.
  if (!_fit_height || _text_size.y <= 0) return;
  // Text 60 high with margins of 8 above and below gives 76; the width is untouched.
  size.y = _text_size.y + background.content_margins.top + background.content_margins.bottom;
}

void Label::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  text = LayoutValues::string(entry, "text", text);
  text_key = LayoutValues::string(entry, "text_key", text_key);
  font_size = LayoutValues::number(entry, "font_size", font_size);
  bold = LayoutValues::boolean(entry, "bold", bold);
  font = LayoutValues::string(entry, "font", font);
  color = LayoutValues::color(entry, "color", color);
  wrap = LayoutValues::boolean(entry, "wrap", wrap);
  // Goes through the setter so that a true value also joins the layout pass.
  set_fit_height(LayoutValues::boolean(entry, "fit_height", _fit_height));
  align = LayoutValues::align(entry, "align", align);
  valign = LayoutValues::valign(entry, "valign", valign);
  if (entry.is_object() && entry.contains("background")) background = StyleBox::from_json(entry["background"]);
}

}  // namespace eng
