#pragma once
#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/MouseFilter.hpp"

namespace eng {

// Base of every element: a node with a size, a rectangle and a say in pointer presses.
class Control : public Node, public LayoutElement {
 public:
  Control();

  // Extent of the element's rectangle in its local space, from its origin.
  Vec2 size;
  MouseFilter mouse_filter = MouseFilter::Ignore;

  // The pointer came onto / left the element (topmost only).
  Signal<> mouse_entered;
  Signal<> mouse_exited;

  Rect local_rect() const override { return {{0, 0}, size}; }
  // The element's rectangle on screen (design coordinates): the bounding box of its transformed
  // local rectangle.
  Rect global_rect() const { return global_rect_of(*this); }
  // The same for any node, from its local_rect().
  static Rect global_rect_of(const Node& node);
  // Whether a design-space point lies on the element (exact under rotation and scale).
  bool has_point(Vec2 design_point) const;
  bool hovered() const { return _hovered; }
  bool has_focus() const { return _focused; }

  void apply_layout(const nlohmann::json& entry) override;

  // Pointer hooks, called by the pointer router with positions in local space.
  virtual void pointer_entered();
  virtual void pointer_exited();
  virtual void pointer_pressed(Vec2 local, int button);
  // `inside`: the release happened over the element.
  virtual void pointer_released(Vec2 local, int button, bool inside);
  // Whether a press on it moves keyboard focus to it (buttons do).
  virtual bool takes_focus() const { return false; }
  void set_focus(bool focused) { _focused = focused; }

 private:
  bool _hovered = false;
  bool _focused = false;
};

}  // namespace eng
