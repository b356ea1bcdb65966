#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"

namespace game {

// Makes the random mother or father of a match.
class ParentDataGenerator {
 public:
  ParentDataGenerator(std::shared_ptr<eng::Rng> rng,
                      std::shared_ptr<CommonParamsGenerator> common_params_generator);

  // A new parent; the name is generated unless one is given.
  std::shared_ptr<HumanData> generate_parent(HumanParams::Gender gender,
                                             std::optional<std::string> name = std::nullopt);

 private:
  std::shared_ptr<eng::Rng> _rng;
  std::shared_ptr<CommonParamsGenerator> _common_params_generator;
};

}  // namespace game
