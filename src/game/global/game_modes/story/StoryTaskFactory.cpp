/*
 * Picks the task with a plain switch on the day: 3, 5, 7 and 9 each build a new OrderTaskData, and
 * any other number, 0 or a negative one included, gives null, which callers must expect.
 */
#include "game/global/game_modes/story/StoryTaskFactory.hpp"

namespace game {

std::shared_ptr<OrderTaskData> StoryTaskFactory::get_order_task_for(int day) const {
  using Gender = HumanParams::Gender;
  switch (day) {
    case 3:
      return std::make_shared<OrderTaskData>(NAME_LUCY, Gender::FEMALE, NAME_MARY, NAME_JOHN);
    case 5:
      return std::make_shared<OrderTaskData>(NAME_JOHN, Gender::MALE, NAME_LUCY, NAME_JACK);
    case 7:
      return std::make_shared<OrderTaskData>(NAME_MARY, Gender::FEMALE, NAME_LUCY, NAME_JOHN);
    case 9:
      return std::make_shared<OrderTaskData>(NAME_JACK, Gender::MALE, NAME_MARY, NAME_JOHN);
    default:
      return nullptr;
  }
}

}  // namespace game
