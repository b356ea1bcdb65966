#include "engine/ui/PointerRouter.hpp"

#include <algorithm>

#include "engine/core/Node.hpp"
#include "engine/render/SceneDrawer.hpp"

namespace eng {

std::vector<Control*> PointerRouter::stack(Node& root) {
  std::vector<Control*> order;
  SceneDrawer::walk(root, [&order](Node& node, const Transform2D&, Color) {
    auto* control = dynamic_cast<Control*>(&node);
    if (control && control->mouse_filter != MouseFilter::Ignore && control->can_process()) order.push_back(control);
  });
  std::reverse(order.begin(), order.end());
  return order;
}

Control* PointerRouter::topmost_at(const std::vector<Control*>& controls, Vec2 at) {
  for (Control* c : controls) {
    if (c->has_point(at)) return c;
  }
  return nullptr;
}

bool PointerRouter::reachable(const Weak<Control>& control) {
  Control* c = control.get();
  return c && c->is_visible_in_tree() && c->can_process();
}

void PointerRouter::hover(Control* now) {
  Control* before = _hovered.get();
  if (now == before) return;
  _hovered = now;
  if (before) before->pointer_exited();
  // The exit handler may have freed or hidden the new element.
  if (now && _hovered.get() == now && reachable(_hovered)) now->pointer_entered();
}

void PointerRouter::press(const InputEvent& event, const std::vector<Control*>& controls) {
  hover(topmost_at(controls, event.position));
  _pressed.clear();
  for (Control* c : controls) {
    if (!c->has_point(event.position)) continue;
    _pressed.emplace_back(c);
    if (c->mouse_filter == MouseFilter::Stop) break;
  }
  if (!_pressed.empty()) {
    Control* first = _pressed.front().get();
    if (first->takes_focus() && first != _focused.get()) {
      if (Control* old = _focused.get()) old->set_focus(false);
      _focused = first;
      first->set_focus(true);
    }
  }
  // Each element is told in turn; a handler may free, hide or pause those still to come.
  const std::vector<Weak<Control>> pressed = _pressed;
  for (const Weak<Control>& weak : pressed) {
    if (!reachable(weak)) continue;
    Control* c = weak.get();
    c->pointer_pressed(c->to_local(event.position), event.button);
  }
}

void PointerRouter::release(const InputEvent& event, Node& root) {
  const std::vector<Weak<Control>> pressed = std::move(_pressed);
  _pressed.clear();
  for (const Weak<Control>& weak : pressed) {
    if (!reachable(weak)) continue;
    Control* c = weak.get();
    c->pointer_released(c->to_local(event.position), event.button, c->has_point(event.position));
  }
  // The release may have changed what lies under the pointer.
  hover(topmost_at(stack(root), event.position));
}

void PointerRouter::route(InputEvent& event, Node& root) {
  using Type = InputEvent::Type;
  if (!event.is_pointer()) {
    if (event.type == Type::FocusOut) hover(nullptr);
    return;
  }
  // Elements hidden or paused since the last event lose the hover without being told.
  if (_hovered && !reachable(_hovered)) _hovered.reset();
  switch (event.type) {
    case Type::PointerPress: {
      press(event, stack(root));
      for (const Weak<Control>& weak : _pressed) {
        const Control* c = weak.get();
        if (c && c->mouse_filter == MouseFilter::Stop) {
          event.handled = true;
          event.handled_by = c;
        }
      }
      break;
    }
    case Type::PointerRelease:
      release(event, root);
      break;
    case Type::PointerCancel: {
      // What was held lets go as if the pointer had left it first: no click.
      const std::vector<Weak<Control>> pressed = std::move(_pressed);
      _pressed.clear();
      for (const Weak<Control>& weak : pressed) {
        if (!reachable(weak)) continue;
        Control* c = weak.get();
        c->pointer_released(c->to_local(event.position), event.button, false);
      }
      hover(nullptr);
      break;
    }
    default:
      hover(topmost_at(stack(root), event.position));
      break;
  }
}

}  // namespace eng
