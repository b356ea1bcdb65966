#pragma once

#include <memory>
#include <string>

#include "engine/core/Random.hpp"
#include "game/common/data/models/HumanParams.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"

namespace game {

// Single traits, heights, weights and names of random people, on the match random source (the
// uniform picks from lists go to the process-wide source).
class CommonParamsGenerator {
 public:
  explicit CommonParamsGenerator(std::shared_ptr<eng::Rng> rng);

  // A uniformly chosen blood group (process-wide source) with a coin-flip Rh (match source).
  std::shared_ptr<HumanParams::Blood> random_blood();
  // The freckles rule for a person of this hair colour with that many freckled parents (0 to 2).
  PossibleBabyData::Freckles calculate_freckles(HumanParams::HairColor hair_color,
                                                int parents_with_freckles = 0);
  // Whole cm, HEIGHT_MIN to HEIGHT_MAX, Laplace-spread around the gender's mean.
  int generate_parent_height(HumanParams::Gender gender);
  // kg with two decimals, WEIGHT_MIN to WEIGHT_MAX, from a Laplace-spread body-mass index.
  double generate_parent_weight(HumanParams::Gender gender, int height);
  HumanParams::EyeColor generate_random_eye_color();
  HumanParams::HairColor generate_random_hair_color();
  // A first-name key: one in three from the unisex pool, the others from the gender's pool.
  std::string generate_name(HumanParams::Gender gender);

 private:
  static double _get_mean_height(HumanParams::Gender gender);
  static double _get_mean_bmi(HumanParams::Gender gender);

  std::shared_ptr<eng::Rng> _rng;
};

}  // namespace game
