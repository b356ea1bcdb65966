#pragma once
#include "engine/render/Image.hpp"

struct SDL_Window;

namespace desktop_test {

// The X server's pixels of the window: what the player sees, whatever the back buffer holds.
// Empty when the window is not on X.
eng::Image screen_pixels(SDL_Window* window);
// Waits up to `seconds` for a window manager on the X display named by DISPLAY; whether one runs.
bool window_manager_runs(double seconds);

}  // namespace desktop_test
