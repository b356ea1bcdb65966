#pragma once
#include <vector>

#include "engine/core/InputEvent.hpp"
#include "engine/core/Weak.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

class Node;

// Hit-tests pointer events against the elements on screen, topmost first (the reverse of drawing
// order, so the top layer comes before every screen): a press goes to the topmost element that
// takes it and on down through those that pass it, until one stops it; hover goes to the topmost
// element under the pointer. Elements that do not run this frame (a paused screen) are passed
// over, so a pause overlay keeps its buttons while the game beneath stands still.
class PointerRouter {
 public:
  // Routes one event through the tree under `root`; a press that an element stopped is marked
  // handled for the nodes that watch every event.
  void route(InputEvent& event, Node& root);
  // The element under the pointer now (nullptr if none).
  Control* hovered() const { return _hovered.get(); }

  // Visible, running elements that take pointer events, topmost first.
  static std::vector<Control*> stack(Node& root);

 private:
  void hover(Control* now);
  void press(const InputEvent& event, const std::vector<Control*>& controls);
  void release(const InputEvent& event, Node& root);
  static Control* topmost_at(const std::vector<Control*>& controls, Vec2 at);
  // Still in the tree, shown and running (a handler may have freed, hidden or paused it).
  static bool reachable(const Weak<Control>& control);

  Weak<Control> _hovered;
  Weak<Control> _focused;
  std::vector<Weak<Control>> _pressed;
};

}  // namespace eng
