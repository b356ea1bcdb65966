#pragma once

#include <memory>

#include "engine/core/Random.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "game/common/procedural_gen/RandomBabyDataMatcher.hpp"

namespace game {

// The babies of a match: the correct one, inherited from the parents, and the decoys.
class BabyDataGenerator {
 public:
  BabyDataGenerator(std::shared_ptr<eng::Rng> rng,
                    std::shared_ptr<CommonParamsGenerator> common_params_generator);

  // The correct baby, with every possible set filled; it wears the colour hint (or NONE). Both
  // parents must have a blood record.
  std::shared_ptr<BabyData> generate_baby_from_parents(const HumanData& mother,
                                                       const HumanData& father,
                                                       ParentHints::FavoriteColor favorite_color_hint,
                                                       HumanParams::Gender gender);

  // A decoy that breaks the rules of `correct_baby_data` (already emptied for the hidden traits). It
  // bears the order task's baby name when one is given; with a colour hint it wears another colour.
  std::shared_ptr<BabyData> generate_random_baby(ParentHints::FavoriteColor favorite_color_hint,
                                                 HumanParams::Gender gender,
                                                 const PossibleBabyData& correct_baby_data,
                                                 const std::shared_ptr<OrderTaskData>& order_task);

  // The inheritance rules. Each gives what the child gets and every value it could have got.
  // Brown eyes dominate; blue and green are equal.
  PossibleBabyData::EyeColor _calculate_baby_eye_color(HumanParams::EyeColor mother,
                                                       HumanParams::EyeColor father);
  // No hair or skin colour dominates: the child takes one of the two.
  PossibleBabyData::HairColor _calculate_baby_hair_color(HumanParams::HairColor mother,
                                                         HumanParams::HairColor father);
  PossibleBabyData::SkinColor _calculate_baby_skin_color(HumanParams::SkinColor mother,
                                                         HumanParams::SkinColor father);
  // The blood group is fixed by the parents' pair; Rh is open only when theirs differ.
  PossibleBabyData::Blood _calculate_baby_blood(const HumanParams::Blood& mother,
                                                const HumanParams::Blood& father);
  // Length at birth, whole cm: 0.3 of the predicted adult height.
  static int _calculate_baby_height(int mother_height, int father_height,
                                    HumanParams::Gender gender);
  // kg with two decimals, BABY_WEIGHT_MIN to BABY_WEIGHT_MAX.
  static double _calculate_baby_weight(int baby_height, double mother_weight, double father_weight,
                                       HumanParams::Gender gender);

 private:
  std::shared_ptr<eng::Rng> _rng;
  std::shared_ptr<CommonParamsGenerator> _common_params_generator;
  RandomBabyDataMatcher _random_baby_data_matcher;
};

}  // namespace game
