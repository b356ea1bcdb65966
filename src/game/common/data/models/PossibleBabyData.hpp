#pragma once

#include <utility>
#include <vector>

#include "game/common/data/models/HumanParams.hpp"

namespace game {

// What the correct baby of a match may be: per trait, every value a child of the parents may have.
// An empty set means the match does not judge that trait.
class PossibleBabyData {
 public:
  // Results of the per-trait rules: the value the baby actually gets, always a member of `possible`.
  struct Freckles {
    Freckles(bool actual, std::vector<bool> possible) : actual(actual), possible(std::move(possible)) {}
    bool actual;
    std::vector<bool> possible;
  };
  struct EyeColor {
    EyeColor(HumanParams::EyeColor actual, std::vector<HumanParams::EyeColor> possible)
        : actual(actual), possible(std::move(possible)) {}
    HumanParams::EyeColor actual;
    std::vector<HumanParams::EyeColor> possible;
  };
  struct HairColor {
    HairColor(HumanParams::HairColor actual, std::vector<HumanParams::HairColor> possible)
        : actual(actual), possible(std::move(possible)) {}
    HumanParams::HairColor actual;
    std::vector<HumanParams::HairColor> possible;
  };
  struct SkinColor {
    SkinColor(HumanParams::SkinColor actual, std::vector<HumanParams::SkinColor> possible)
        : actual(actual), possible(std::move(possible)) {}
    HumanParams::SkinColor actual;
    std::vector<HumanParams::SkinColor> possible;
  };
  struct Blood {
    Blood(HumanParams::BloodType actual_type, std::vector<HumanParams::BloodType> possible_types,
          bool actual_rh, std::vector<bool> possible_rhs)
        : actual_type(actual_type),
          possible_types(std::move(possible_types)),
          actual_rh(actual_rh),
          possible_rhs(std::move(possible_rhs)) {}
    HumanParams::BloodType actual_type;
    std::vector<HumanParams::BloodType> possible_types;
    bool actual_rh;
    std::vector<bool> possible_rhs;
  };

  PossibleBabyData() = default;

  // True when the parents fix the child's Rh: the set holds exactly one value.
  bool is_rh_reliable() const;
  // True when the parents fix the child's freckles.
  bool is_freckles_reliable() const;
  // Number of counted traits, 0 to 6: each non-empty colour or blood-type set, plus Rh and freckles
  // when reliable.
  int get_size() const;

  std::vector<HumanParams::EyeColor> correct_eyes;
  std::vector<HumanParams::HairColor> correct_hairs;
  std::vector<HumanParams::SkinColor> correct_skins;
  std::vector<HumanParams::BloodType> correct_blood_types;
  std::vector<bool> correct_blood_rhs;
  std::vector<bool> correct_freckles;
};

}  // namespace game
