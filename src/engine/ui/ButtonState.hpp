#pragma once

namespace eng {

// The look a button has at a moment. Focus is drawn over whichever of these applies.
enum class ButtonState {
  Normal = 0,
  Hover = 1,
  // Held down by the pointer, or a toggle that is on.
  Pressed = 2,
  // A toggle that is on, with the pointer over it.
  HoverPressed = 3,
  Disabled = 4,
};

}  // namespace eng
