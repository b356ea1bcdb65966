#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/CoupleLookData.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/ParentHints.hpp"

namespace game {

// One match: the parents, their babies in cot order (exactly one correct), the traits shown.
class BabyMatchData {
 public:
  // A trait that a match can show and judge.
  enum class MatchParams : int {
    EYE_COLOR = 0,
    HAIR_COLOR = 1,
    SKIN_COLOR = 2,
    WEIGHT = 3,
    HEIGHT = 4,
    BLOOD_TYPE = 5,
    BLOOD_RH = 6,
    FRECKLES = 7,
  };

  BabyMatchData() = default;

  static std::shared_ptr<BabyMatchData> create(std::shared_ptr<HumanData> mother,
                                               std::shared_ptr<HumanData> father,
                                               std::vector<std::shared_ptr<BabyData>> babies,
                                               std::vector<MatchParams> match_params,
                                               std::shared_ptr<ParentHints> parent_hints);

  std::shared_ptr<HumanData> mother_data;
  std::shared_ptr<HumanData> father_data;
  // Left to right, in the order of the cots.
  std::vector<std::shared_ptr<BabyData>> babies_data;
  // The traits shown in this match, in display order.
  std::vector<MatchParams> match_params;
  // A generated match always has a record here, possibly with no hint set.
  std::shared_ptr<ParentHints> parent_hints;
  // How the couple is dressed at the desk, drawn once before it is called, so that only the
  // pictures it wears are read for it; none until then.
  std::optional<CoupleLookData> looks;
};

}  // namespace game
