#include "engine/render/SceneDrawer.hpp"

#include <vector>

#include "engine/core/Node.hpp"
#include "engine/render/Canvas.hpp"

namespace eng {
namespace {

// Transforms and tints are carried down the walk, so each node costs one multiplication rather
// than a climb to the root.
// A visit returns whether the walk goes on below the node.
using Descend = std::function<bool(Node& node, const Transform2D& global, Color inherited)>;

class Walker {
 public:
  explicit Walker(const Descend& visit) : _visit(visit) {}

  void walk(Node& node, const Transform2D& parent_global, Color parent_tint, std::size_t depth) {
    if (!node.visible) return;
    const Transform2D global = parent_global * node.local_transform();
    const Color tint = parent_tint * node.modulate;
    if (_visit(node, global, tint)) walk_children(node, global, tint, depth);
  }

  void walk_children(const Node& node, const Transform2D& global, Color tint, std::size_t depth) {
    const auto& children = node.children();
    if (children.empty()) return;
    if (in_order(children)) {
      // By index: a visit may add children to the node it is given.
      for (std::size_t i = 0; i < children.size(); ++i) walk(*children[i], global, tint, depth + 1);
      return;
    }
    if (_sorted.size() <= depth) _sorted.resize(depth + 1);
    node.children_in_draw_order(_sorted[depth]);
    // Deeper levels may grow _sorted: index it afresh for every child.
    for (std::size_t i = 0; i < _sorted[depth].size(); ++i) walk(*_sorted[depth][i], global, tint, depth + 1);
  }

 private:
  static bool in_order(const std::vector<std::unique_ptr<Node>>& children) {
    for (std::size_t i = 1; i < children.size(); ++i) {
      if (children[i - 1]->z_index > children[i]->z_index) return false;
    }
    return true;
  }

  const Descend& _visit;
  std::vector<std::vector<Node*>> _sorted;
};

void walk_from(Node& root, const Descend& visit) {
  Walker walker(visit);
  const Node* parent = root.parent();
  walker.walk(root, parent ? parent->global_transform() : Transform2D{}, parent ? parent->inherited_modulate() : Color{},
              0);
}

Descend drawing_on(Canvas& canvas) {
  return [&canvas](Node& node, const Transform2D& global, Color inherited) {
    canvas.set_state(global, inherited * node.self_modulate);
    node.draw(canvas);
    return !canvas.take_children_drawn();
  };
}

}  // namespace

void SceneDrawer::draw(Canvas& canvas, Node& root) { walk_from(root, drawing_on(canvas)); }

void SceneDrawer::draw_children(Canvas& canvas, const Node& root) {
  const Descend visit = drawing_on(canvas);
  Walker(visit).walk_children(root, Transform2D{}, Color{}, 0);
}

void SceneDrawer::walk(Node& root, const Visit& visit) {
  walk_from(root, [&visit](Node& node, const Transform2D& global, Color inherited) {
    visit(node, global, inherited);
    return true;
  });
}

}  // namespace eng
