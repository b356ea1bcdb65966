#pragma once
#include "engine/ui/Control.hpp"

namespace eng {

// A rectangle of one colour. Takes presses by default, so a translucent one can shade and block
// what lies beneath.
class ColorRect : public Control {
 public:
  Color color{1, 1, 1, 1};

  ColorRect();
  void draw(Canvas& canvas) const override;
  // "color".
  void apply_layout(const nlohmann::json& entry) override;
};

}  // namespace eng
