/*
 * Fills the control's local rectangle with a StyleBox, and replaces that style whole when the
 * layout entry carries one.
 */
#include "engine/ui/Panel.hpp"

#include <nlohmann/json.hpp>

namespace eng {

Panel::Panel() { mouse_filter = MouseFilter::Stop; }

void Panel::draw(Canvas& canvas) const { style.draw(canvas, local_rect()); }

void Panel::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  if (entry.is_object() && entry.contains("style")) style = StyleBox::from_json(entry["style"]);
}

}  // namespace eng
