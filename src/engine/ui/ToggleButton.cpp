/*
 * Keeps an on/off flag that a click flips and announces, while code can set it silently.
 */
#include "engine/ui/ToggleButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutValues.hpp"

namespace eng {

void ToggleButton::set_checked(bool on, bool notify) {
  if (on == _checked) return;
  _checked = on;
  if (notify) toggled.emit(_checked);
}

void ToggleButton::clicked() {
  _checked = !_checked;
  // The flag is flipped before either signal, so listeners already read the new state from
  // checked().
  toggled.emit(_checked);
  pressed.emit();
}

void ToggleButton::apply_layout(const nlohmann::json& entry) {
  Button::apply_layout(entry);
  _checked = LayoutValues::boolean(entry, "checked", _checked);
}

}  // namespace eng
