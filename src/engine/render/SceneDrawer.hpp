#pragma once
#include <functional>

#include "engine/core/Math.hpp"

namespace eng {

class Canvas;
class Node;

// Walks a tree in drawing order: a node before its children, siblings by z_index (ties keep tree
// order), hidden nodes skipped with everything below them. The top layer of a scene tree sorts
// last among the root's children, so it is drawn above every screen.
class SceneDrawer {
 public:
  // What a visit sees of a node: where it lies on screen and the tint it inherits (its own
  // modulate included, self_modulate not).
  using Visit = std::function<void(Node& node, const Transform2D& global, Color inherited)>;

  // Draws `root` and its visible descendants.
  static void draw(Canvas& canvas, Node& root);
  // Calls `visit` for each visible node in drawing order.
  static void walk(Node& root, const Visit& visit);
};

}  // namespace eng
