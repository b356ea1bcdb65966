#pragma once

namespace game {

// The story mode: ten working days framed by letters, and one of three endings after the tenth.
class StoryModeController {
 public:
  // How the story ends: the Order has its way (three of its four tasks carried out), the
  // Government is pleased with the player's record, or neither.
  enum class Endings : int { ORDER = 0, GOVERNMENT = 1, COLLAPSE = 2 };
};

}  // namespace game
