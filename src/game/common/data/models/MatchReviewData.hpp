#pragma once

#include <memory>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/BabyLookData.hpp"
#include "game/common/data/models/BabyMatchData.hpp"

namespace game {

// A match of the day that went wrong or was left unresolved, kept for the day's review: the
// couple, the baby the tag went to (none when time ran out first) and their own baby, each
// with the look it had on the table.
struct MatchReviewData {
  std::shared_ptr<BabyMatchData> match;
  std::shared_ptr<BabyData> chosen;
  std::shared_ptr<BabyData> correct;
  BabyLookData chosen_look;
  BabyLookData correct_look;
};

}  // namespace game
