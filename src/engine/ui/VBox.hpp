#pragma once
#include "engine/ui/Control.hpp"

namespace eng {

// A column: visible children stacked top to bottom at their own heights with `separation`
// between them. With `fill` each child element takes the column's width; without, it keeps its
// width and is centred.
class VBox : public Control {
 public:
  double separation = 0;
  bool fill = true;

  VBox();
  // Places the children now (also done on the tree's layout pass every frame, and after loading).
  void arrange();

  void ready() override { arrange(); }
  // Every frame, paused or not, without making the children run while paused.
  void layout() override { arrange(); }
  void children_built() override { arrange(); }
  // "separation", "fill".
  void apply_layout(const nlohmann::json& entry) override;
};

}  // namespace eng
