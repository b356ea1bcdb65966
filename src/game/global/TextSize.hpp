#pragma once

#include "engine/core/Signal.hpp"

namespace game {

// The text size the player chose for the baby's and the parents' cards, kept in the settings
// file. The cards read it as they are set up and follow a change at once, even mid-day.
class TextSize {
 public:
  // The chosen size in percent (100, 125 or 150) and as a factor of the laid-out fonts.
  static int percent();
  static double factor() { return percent() / 100.0; }
  // Stores the next size, round the end (100, 125, 150, 100), tells the listeners and returns it.
  static int step();
  // Raised with the new factor on every change.
  static eng::Signal<double>& changed();
};

}  // namespace game
