/*
 * Turns left-button presses and releases into signals and a visual state. A press sets the held
 * flag, and the matching release clears it and, if inside, goes through the overridable clicked().
 */
#include "engine/ui/BaseButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {

BaseButton::BaseButton() { mouse_filter = MouseFilter::Stop; }

ButtonState BaseButton::state() const {
  if (disabled) return ButtonState::Disabled;
  if (is_on()) return hovered() ? ButtonState::HoverPressed : ButtonState::Pressed;
  // A held button looks released while the pointer is off it, though it stays held.
  if (_held) return hovered() ? ButtonState::Pressed : ButtonState::Normal;
  return hovered() ? ButtonState::Hover : ButtonState::Normal;
}

void BaseButton::pointer_pressed(Vec2, int button) {
  if (disabled || button != InputEvent::BUTTON_LEFT) return;
  _held = true;
  button_down.emit();
}

void BaseButton::pointer_released(Vec2, int button, bool inside) {
  if (button != InputEvent::BUTTON_LEFT || !_held) return;
  // Cleared before the disabled check, so a button disabled mid-press does not stay held.
  _held = false;
  if (disabled) return;
  button_up.emit();
  if (inside) clicked();
}

void BaseButton::clicked() { pressed.emit(); }

void BaseButton::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  disabled = LayoutValues::boolean(entry, "disabled", disabled);
}

}  // namespace eng
