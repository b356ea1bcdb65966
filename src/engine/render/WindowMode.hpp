#pragma once

namespace eng {

// How the game's window covers the screen.
enum class WindowMode {
  Windowed = 0,
  // A borderless window the size of the desktop; the display mode stays as it is.
  Fullscreen = 1,
  // The display switches to a mode of the window's size.
  ExclusiveFullscreen = 2,
};

}  // namespace eng
