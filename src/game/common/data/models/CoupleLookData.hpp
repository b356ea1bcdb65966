#pragma once

#include <vector>

#include "game/common/data/models/BabyLookData.hpp"
#include "game/common/data/models/PortraitLookData.hpp"

namespace game {

// How a couple is dressed at the desk: the parents' portraits and each baby, in cot order.
struct CoupleLookData {
  PortraitLookData mother;
  PortraitLookData father;
  std::vector<BabyLookData> babies;
};

}  // namespace game
