/*
 * Lays visible children out in equal shares of the row's current size. Everything is worked out
 * afresh on each call, so children shown, hidden or added since are picked up by the next pass.
 */
#include "engine/ui/HBox.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {

HBox::HBox() { take_layout_pass(); }

void HBox::arrange() {
  std::vector<Node*> shown;
  for (const auto& child : children()) {
    if (child->visible) shown.push_back(child.get());
  }
  if (shown.empty()) return;
  const double n = static_cast<double>(shown.size());
  // Width 320, separation 10 and three children give (320 - 20) / 3 = 100, with cells at 0, 110
  // and 220. Gaps wider than the row give 0, not a negative width.
  const double share = std::max(0.0, (size.x - separation * (n - 1)) / n);
  for (size_t i = 0; i < shown.size(); ++i) {
    const Vec2 cell{static_cast<double>(i) * (share + separation), 0};
    auto* control = dynamic_cast<Control*>(shown[i]);
    if (control && fill) {
      control->position = cell;
      control->size = {share, size.y};
    } else if (control) {
      control->position = {cell.x + (share - control->size.x) / 2, (size.y - control->size.y) / 2};
    } else {
      shown[i]->position = cell;
    }
  }
}

void HBox::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  separation = LayoutValues::number(entry, "separation", separation);
  fill = LayoutValues::boolean(entry, "fill", fill);
}

}  // namespace eng
