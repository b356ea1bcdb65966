#pragma once

#include <memory>

#include "engine/core/Node.hpp"
#include "game/common/data/models/DayData.hpp"

namespace game {

// The table on which one working day is played.
class BabyMatchScreen : public eng::Node {
 public:
  static constexpr const char* KIND = "BabyMatchScreen";

  // The day the next match screen plays: written by the mode controllers just before they ask
  // for this screen.
  static std::shared_ptr<DayData> day_data;
};

}  // namespace game
