#pragma once
#include "engine/ui/Control.hpp"

namespace eng {

// A row: its width is shared equally among its visible children, left to right, with
// `separation` between them. With `fill` each child element takes its whole share (width and the
// row's height); without, it keeps its size and sits centred in its share.
class HBox : public Control {
 public:
  double separation = 0;
  bool fill = true;

  HBox();
  // Places the children now (also done on the tree's layout pass every frame, and after loading).
  void arrange();

  void ready() override { arrange(); }
  // Every frame, paused or not, without making the children run while paused.
  void layout() override { arrange(); }
  void children_built() override { arrange(); }
  // "separation", "fill"; places the children once they are built.
  void apply_layout(const nlohmann::json& entry) override;
};

}  // namespace eng
