#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "game/common/procedural_gen/DifficultyGenerator.hpp"
#include "game/common/procedural_gen/ParentDataGenerator.hpp"

namespace game {

// Turns a difficulty (and in the story an optional order task) into one complete match. Owns the
// match random source, seeded unpredictably once, and shares it with all its sub-generators.
class BabyMatchDataGenerator {
 public:
  BabyMatchDataGenerator();

  // Tests only: a generator that draws from the given source instead of its own.
  static BabyMatchDataGenerator with_source_for_tests(std::shared_ptr<eng::Rng> rng);

  // A new match: parents, the shuffled babies with exactly one correct, the traits shown and the
  // hints. With an order task the match has no hint, the parents bear the task's names and one decoy
  // is the planted baby.
  std::shared_ptr<BabyMatchData> generate_baby_match(
      DayData::Difficulty difficulty, const std::shared_ptr<OrderTaskData>& order_task = nullptr);

 private:
  explicit BabyMatchDataGenerator(std::shared_ptr<eng::Rng> rng);

  // Empties, in place, the possible sets of the traits the match does not show.
  static std::shared_ptr<PossibleBabyData> _adjust_match_params(
      std::shared_ptr<PossibleBabyData> possible,
      const std::vector<BabyMatchData::MatchParams>& match_params);
  // No two babies of a match share a name: the card is how a player tells the cots apart, and a
  // story order names the one baby to hand over. A baby whose name an earlier one bears draws
  // again; the planted baby keeps the order's name. Draws happen only where names clash.
  void _give_distinct_names(std::vector<std::shared_ptr<BabyData>>& babies,
                            const std::shared_ptr<BabyData>& planted);
  // The hinted gender, else a uniform one.
  static HumanParams::Gender _get_correct_baby_gender(ParentHints::GenderHint gender_hint);
  // The gender opposite to the hint, else a uniform one.
  static HumanParams::Gender _get_random_baby_gender(ParentHints::GenderHint gender_hint);

  std::shared_ptr<eng::Rng> _rng;
  DifficultyGenerator _difficulty_generator;
  std::shared_ptr<CommonParamsGenerator> _common_params_generator;
  ParentDataGenerator _parent_data_generator;
  BabyDataGenerator _baby_data_generator;
};

}  // namespace game
