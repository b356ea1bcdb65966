#pragma once
#include "engine/core/Math.hpp"

namespace eng {

// How the fixed 1280x720 design space sits inside a window of any size: scaled uniformly to fit,
// centred, with black bars on the two sides that are left over.
struct Letterbox {
  static constexpr double DESIGN_WIDTH = 1280.0;
  static constexpr double DESIGN_HEIGHT = 720.0;

  // The screen's visible rectangle in design coordinates, the same at every window size: the
  // bars lie outside it and show nothing.
  static Rect visible_rect() { return {{0, 0}, {DESIGN_WIDTH, DESIGN_HEIGHT}}; }

  // Window pixels per design unit.
  double scale = 1.0;
  // Window position of the design space's top-left corner.
  Vec2 offset;

  // The letterbox of a window (or render output) of the given size in pixels; a degenerate size
  // gives scale 0 so nothing is drawn and every pointer maps to the origin.
  static Letterbox fit(int window_width, int window_height);

  // Window pixels -> design coordinates (may lie outside the design space, over the bars).
  Vec2 to_design(Vec2 window_point) const;
  // Design coordinates -> window pixels.
  Vec2 to_window(Vec2 design_point) const;
  // The design space in window pixels, rounded to whole pixels: the viewport inside the bars.
  Rect viewport() const;
};

}  // namespace eng
