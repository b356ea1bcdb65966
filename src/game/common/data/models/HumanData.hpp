#pragma once

#include <memory>
#include <string>

#include "game/common/data/models/HumanParams.hpp"

namespace game {

// One person, parent or baby. Shared: the match screen tells babies apart by this record's identity.
class HumanData {
 public:
  HumanData() = default;

  static std::shared_ptr<HumanData> create(std::string name, int height, double weight,
                                           HumanParams::Gender gender,
                                           HumanParams::EyeColor eye_color,
                                           HumanParams::HairColor hair_color,
                                           HumanParams::SkinColor skin_color,
                                           std::shared_ptr<HumanParams::Blood> blood,
                                           bool has_freckles);

  // Translation key of the first name.
  std::string name;
  // cm; for a baby, its length at birth.
  int height = 0;
  // kg, two decimals.
  double weight = 0.0;
  HumanParams::Gender gender = HumanParams::Gender::FEMALE;
  HumanParams::EyeColor eye_color = HumanParams::EyeColor::BROWN;
  HumanParams::HairColor hair_color = HumanParams::HairColor::BLACK;
  HumanParams::SkinColor skin_color = HumanParams::SkinColor::FAIR;
  // Every generated person has one.
  std::shared_ptr<HumanParams::Blood> blood;
  bool has_freckles = false;
};

}  // namespace game
