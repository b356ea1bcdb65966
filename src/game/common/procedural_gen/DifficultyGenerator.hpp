#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/ParentHints.hpp"

namespace game {

// What the difficulties change: the traits shown, the babies per match and the chance of a hint.
class DifficultyGenerator {
 public:
  explicit DifficultyGenerator(std::shared_ptr<eng::Rng> rng);

  // A new list: the five base traits, then freckles from EASY, blood type from HARD, Rh from EXPERT.
  std::vector<BabyMatchData::MatchParams> get_match_params(DayData::Difficulty difficulty) const;
  // Babies per match; 1 for a value outside the enumeration.
  int get_baby_count(DayData::Difficulty difficulty) const;
  // At most one hint: with the difficulty's chance, a colour or a gender hint, evenly.
  std::shared_ptr<ParentHints> get_parent_hints(DayData::Difficulty difficulty);

 private:
  static double _get_hint_chance(DayData::Difficulty difficulty);

  std::shared_ptr<eng::Rng> _rng;
};

}  // namespace game
