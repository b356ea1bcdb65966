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

  // Draws `root` and its visible descendants. A node whose draw tells the canvas it drew its
  // children itself (Canvas::children_drawn) is not descended into.
  static void draw(Canvas& canvas, Node& root);
  // Draws the visible descendants of `root` in its own space: as if root stood at the canvas's
  // origin, untransformed and untinted.
  static void draw_children(Canvas& canvas, const Node& root);
  // Calls `visit` for each visible node in drawing order.
  static void walk(Node& root, const Visit& visit);
};

}  // namespace eng
