/*
 * Builds a shared baby record from its parts in one call.
 */
#include "game/common/data/models/BabyData.hpp"

#include <utility>

namespace game {

std::shared_ptr<BabyData> BabyData::create(std::shared_ptr<HumanData> data, bool is_correct,
                                           ParentHints::FavoriteColor clothes_color,
                                           std::shared_ptr<PossibleBabyData> possible_baby_data,
                                           OrderTaskData::State order_task) {
  auto baby = std::make_shared<BabyData>();
  // Replaces the blank HumanData made by the member's initialiser, so passing null here leaves the
  // baby with no data at all.
  baby->data = std::move(data);
  baby->is_correct = is_correct;
  baby->clothes_color = clothes_color;
  baby->possible_baby_data = std::move(possible_baby_data);
  baby->order_task = order_task;
  return baby;
}

}  // namespace game
