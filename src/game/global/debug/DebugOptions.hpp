#pragma once

namespace game {

// Switches a tester sets from the debug panel; they stay off in every other build.
class DebugOptions {
 public:
  // The match screen marks the cot of the correct baby.
  static bool show_correct_baby;
};

}  // namespace game
