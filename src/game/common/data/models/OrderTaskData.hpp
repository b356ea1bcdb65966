#pragma once

#include <string>

#include "game/common/data/models/HumanParams.hpp"

namespace game {

// A story-mode order: hand a planted baby to named parents.
class OrderTaskData {
 public:
  // What giving the tag to a baby does to the day's order task. The numbers are stored in the save
  // game: never renumber.
  enum class State : int { NONE = 0, COMPLETED = 1, FAILED = 2 };

  OrderTaskData(std::string baby_name, HumanParams::Gender baby_gender, std::string mother_name,
                std::string father_name);

  // Translation keys of the planted baby's name and of the names given to the match's parents.
  std::string baby_name;
  HumanParams::Gender baby_gender;
  std::string mother_name;
  std::string father_name;
};

}  // namespace game
