#pragma once

#include <memory>

#include "game/common/data/models/OrderTaskData.hpp"

namespace game {

// The Order's four tasks: on days 3, 5, 7 and 9 a planted baby is to go home with the couple the
// Order names. The same four names serve for the babies and for the parents. Holds no state: every
// call gives a new task.
class StoryTaskFactory {
 public:
  // Translation keys of the names the Order uses.
  static constexpr const char* NAME_LUCY = "str_name_female_order_lucy";
  static constexpr const char* NAME_MARY = "str_name_female_order_mary";
  static constexpr const char* NAME_JOHN = "str_name_male_order_john";
  static constexpr const char* NAME_JACK = "str_name_male_order_jack";

  // The Order's task of story day `day`; null on a day without one.
  std::shared_ptr<OrderTaskData> get_order_task_for(int day) const;
};

}  // namespace game
