#pragma once
#include <vector>

#include "engine/ui/Control.hpp"

namespace eng {

// A filled polygon (convex or concave) of one colour; its points and colour can be replaced at
// any time. Its rectangle is the points' bounding box unless a size is given.
class Polygon : public Control {
 public:
  std::vector<Vec2> points;
  Color color{1, 1, 1, 1};

  Rect local_rect() const override;
  void draw(Canvas& canvas) const override;
  // "points": [[x, y], ...], "color".
  void apply_layout(const nlohmann::json& entry) override;

 private:
  mutable std::vector<Vec2> _triangulated;
  mutable std::vector<int> _triangles;
};

}  // namespace eng
