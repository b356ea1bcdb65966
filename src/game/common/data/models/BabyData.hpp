#pragma once

#include <memory>

#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"

namespace game {

// One baby lying in a cot.
class BabyData {
 public:
  BabyData() = default;

  static std::shared_ptr<BabyData> create(
      std::shared_ptr<HumanData> data, bool is_correct, ParentHints::FavoriteColor clothes_color,
      std::shared_ptr<PossibleBabyData> possible_baby_data = nullptr,
      OrderTaskData::State order_task = OrderTaskData::State::NONE);

  std::shared_ptr<HumanData> data = std::make_shared<HumanData>();
  // True for the one baby of a match that is the parents' child.
  bool is_correct = false;
  // NONE leaves the colour to the display, which picks one at random.
  ParentHints::FavoriteColor clothes_color = ParentHints::FavoriteColor::NONE;
  // Present on the correct baby only.
  std::shared_ptr<PossibleBabyData> possible_baby_data;
  // What giving the tag to this baby does to the day's order task.
  OrderTaskData::State order_task = OrderTaskData::State::NONE;
};

}  // namespace game
