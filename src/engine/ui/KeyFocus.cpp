#include "engine/ui/KeyFocus.hpp"

#include <utility>

#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Canvas.hpp"

namespace eng {

KeyFocus::KeyFocus() {
  name = "KeyFocus";
  mouse_filter = MouseFilter::Ignore;
  z_index = 100;
  visible = false;
}

bool KeyFocus::_pressable(const BaseButton* button) { return button && button->is_visible_in_tree() && !button->disabled; }

void KeyFocus::set_buttons(std::vector<BaseButton*> buttons, std::size_t start) {
  _buttons.clear();
  for (BaseButton* b : buttons) _buttons.emplace_back(b);
  _index = start < _buttons.size() ? start : 0;
  if (!_pressable(focused())) _move(1);
}

BaseButton* KeyFocus::focused() const {
  if (_index >= _buttons.size()) return nullptr;
  BaseButton* button = _buttons[_index].get();
  return _pressable(button) ? button : nullptr;
}

void KeyFocus::focus(BaseButton* button) {
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    if (_buttons[i].get() == button) _index = i;
  }
}

bool KeyFocus::_is_active() const {
  if (active) return active();
  const Node* element = parent();
  return element && element->is_visible_in_tree();
}

void KeyFocus::_move(int step) {
  const int n = static_cast<int>(_buttons.size());
  if (n == 0) return;
  int at = static_cast<int>(_index);
  // From a button that cannot be pressed any more, the walk starts where it stood.
  for (int tries = 0; tries < n; ++tries) {
    const int next = at + step;
    if (next < 0 || next >= n) break;
    at = next;
    if (_pressable(_buttons[static_cast<std::size_t>(at)].get())) {
      _index = static_cast<std::size_t>(at);
      return;
    }
  }
  if (!_pressable(focused())) {
    for (int i = 0; i < n; ++i) {
      if (_pressable(_buttons[static_cast<std::size_t>(i)].get())) {
        _index = static_cast<std::size_t>(i);
        return;
      }
    }
  }
}

void KeyFocus::input(const InputEvent& event) {
  if (!is_inside_tree()) return;
  if (event.type == InputEvent::Type::PointerPress) tree()->keys_in_use = false;
  if (event.type != InputEvent::Type::Key || !event.pressed) return;
  tree()->keys_in_use = true;
  if (!_is_active()) return;
  switch (event.key) {
    case InputEvent::KEY_UP:
    case InputEvent::KEY_LEFT:
      _move(-1);
      break;
    case InputEvent::KEY_DOWN:
    case InputEvent::KEY_RIGHT:
    case InputEvent::KEY_TAB:
      _move(1);
      break;
    case InputEvent::KEY_RETURN:
    case InputEvent::KEY_KEYPAD_ENTER:
      if (!_pressable(focused())) _move(1);
      if (BaseButton* button = focused()) button->click_by_key();
      break;
    default: break;
  }
}

void KeyFocus::process(double) {
  // Buttons hidden when the list was given (a card set up out of sight) may show later: the
  // ring goes to the first one that can be pressed, so that it shows before any key. A button
  // that is only disabled for a moment (its press animation) keeps the ring.
  if (!focused() && _is_active()) {
    const BaseButton* at = _index < _buttons.size() ? _buttons[_index].get() : nullptr;
    if (!at || !at->is_visible_in_tree()) _move(1);
  }
  BaseButton* button = focused();
  visible = is_inside_tree() && tree()->keys_in_use && button && _is_active();
  if (!visible) return;
  const Rect r = button->global_rect();
  set_global_position(r.pos - Vec2{RING_GAP, RING_GAP});
  size = r.size + Vec2{2 * RING_GAP, 2 * RING_GAP};
}

void KeyFocus::draw(Canvas& canvas) const {
  const Rect r = local_rect();
  const double w = RING_WIDTH;
  const auto frame = [&canvas](Rect box, double width, Color color) {
    canvas.fill_rect({box.pos, {box.size.x, width}}, color);
    canvas.fill_rect({{box.pos.x, box.pos.y + box.size.y - width}, {box.size.x, width}}, color);
    canvas.fill_rect({{box.pos.x, box.pos.y + width}, {width, box.size.y - 2 * width}}, color);
    canvas.fill_rect({{box.pos.x + box.size.x - width, box.pos.y + width}, {width, box.size.y - 2 * width}}, color);
  };
  // An ink edge outside the honey ring, so it reads on light paper and dark wood alike.
  frame(r, w + 2, ring_edge);
  frame({r.pos + Vec2{2, 2}, r.size - Vec2{4, 4}}, w - 2 + 2, ring_color);
}

}  // namespace eng
