/*
 * Stacks the visible children in a column by walking them once with a running y.
 */
#include "engine/ui/VBox.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {

VBox::VBox() { take_layout_pass(); }

void VBox::arrange() {
  double y = 0;
  bool first = true;
  for (const auto& child : children()) {
    if (!child->visible) continue;
    // The gap precedes each visible child but the first: heights 20 and 30 with separation 5 start
    // at y 0 and 25.
    if (!first) y += separation;
    first = false;
    auto* control = dynamic_cast<Control*>(child.get());
    if (control && fill) {
      control->size.x = size.x;
      control->position = {0, y};
    } else if (control) {
      control->position = {(size.x - control->size.x) / 2, y};
    } else {
      child->position = {0, y};
    }
    // A child that is not a Control adds no height, though its separation still counts.
    y += control ? control->size.y : 0;
  }
}

void VBox::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  separation = LayoutValues::number(entry, "separation", separation);
  fill = LayoutValues::boolean(entry, "fill", fill);
}

}  // namespace eng
