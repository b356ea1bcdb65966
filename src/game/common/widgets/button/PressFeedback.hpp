#pragma once

#include <functional>

#include "engine/core/Easing.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Task.hpp"

namespace eng {
class BaseButton;
class Node;
}  // namespace eng

namespace game {

// How a pressed button answers the press: it squashes about its centre, holds, springs back, and
// stays disabled the whole time, so a second press within that time never reaches its handlers.
struct PressFeedback {
  // The scale at the bottom of the press, relative to the scale the button rests at.
  eng::Vec2 squashed{0.9, 0.9};
  double squash_time = 0.15;
  double hold_time = 0.1;
  eng::Trans trans = eng::Trans::Linear;
  eng::Ease down_ease = eng::Ease::InOut;
  eng::Ease up_ease = eng::Ease::InOut;

  // Runs the press on `button`. The owner's tweens and clock carry it (a button inside something
  // that runs while paused keeps moving under the pause, every other one freezes with the game), so
  // it ends with the owner. `at_start` runs as the press begins, `at_bottom` once squashed.
  eng::Task run(eng::Node& owner, eng::BaseButton& button, std::function<void()> at_start = nullptr,
                std::function<void()> at_bottom = nullptr) const;
};

}  // namespace game
