#pragma once
#include "engine/ui/Control.hpp"
#include "engine/ui/StyleBox.hpp"

namespace eng {

// A styled background for a group of elements (flat or nine-sliced). Blocks presses by default.
class Panel : public Control {
 public:
  StyleBox style = StyleBox::flat({0.1f, 0.1f, 0.12f, 0.9f}, 8);

  Panel();
  void draw(Canvas& canvas) const override;
  // "style".
  void apply_layout(const nlohmann::json& entry) override;
};

}  // namespace eng
