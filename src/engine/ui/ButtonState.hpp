#pragma once

namespace eng {

// The look a button has at a moment, for every kind of button (text, picture, toggle). Focus is
// not a state a button is in but a look drawn over whichever state applies; it has a slot here so
// that styles and pictures are kept by one key.
enum class ButtonState {
  Normal = 0,
  Hover = 1,
  // Held down by the pointer, or a toggle that is on.
  Pressed = 2,
  // A toggle that is on, with the pointer over it.
  HoverPressed = 3,
  Disabled = 4,
  Focus = 5,
};
inline constexpr int BUTTON_STATE_COUNT = 6;

}  // namespace eng
