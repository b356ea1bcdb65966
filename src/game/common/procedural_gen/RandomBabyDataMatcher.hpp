#pragma once

#include <memory>

#include "engine/core/Random.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"

namespace game {

// Draws a decoy baby's colours, blood and freckles so that it breaks the match's inheritance rules in
// enough of the counted traits: with N counted traits it keeps at most N - 2 consistent ones (none
// when N is 1 or 2), so the correct baby is the only one that fits the parents.
class RandomBabyDataMatcher {
 public:
  RandomBabyDataMatcher(std::shared_ptr<eng::Rng> rng,
                        std::shared_ptr<CommonParamsGenerator> common_params_generator);

  // A new person with eye, hair and skin colours, blood and freckles set; name, height, weight and
  // gender keep their defaults for the caller to fill.
  std::shared_ptr<HumanData> generate(const PossibleBabyData& correct_baby_data);

 private:
  // Shared by the six checks of one call.
  struct ParamsWrapper {
    // From this many consistent counted traits on, a consistent trait is changed.
    int limit;
    // Consistent counted traits met so far.
    int has;
  };

  void _check_eyes(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);
  void _check_hair(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);
  void _check_skin(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);
  void _check_blood_type(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);
  void _check_rh(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);
  void _check_freckles(HumanData& baby, const PossibleBabyData& correct, ParamsWrapper& params);

  std::shared_ptr<eng::Rng> _rng;
  std::shared_ptr<CommonParamsGenerator> _common_params_generator;
};

}  // namespace game
