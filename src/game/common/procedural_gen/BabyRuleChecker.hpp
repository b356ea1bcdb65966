#pragma once

#include <memory>
#include <vector>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"

namespace game {

// Why a baby cannot be a couple's child: each shown trait and parents' hint that rules it out.
// The rules are the generator's own inheritance rules, asked afresh for the couple, so the
// reasons given to the player are those the babies were made by.
class BabyRuleChecker {
 public:
  // What rules a baby out, in the order the reasons are listed.
  enum class Rule : int {
    EYE_COLOR = 0,
    HAIR_COLOR = 1,
    SKIN_COLOR = 2,
    BLOOD_TYPE = 3,
    BLOOD_RH = 4,
    FRECKLES = 5,
    GENDER_HINT = 6,
    COLOR_HINT = 7,
  };

  // One rule asked of a baby: the values the couple's child may have and the value this baby
  // has, as the integer values of the trait's enumeration (true is 1 for Rh and freckles).
  struct Check {
    Rule rule;
    std::vector<int> allowed;
    int actual;
    // The baby's value is not among the allowed ones.
    bool broken = true;
  };

  BabyRuleChecker();

  // Every rule that `baby` breaks as a child of the match's couple, among the traits the match
  // shows and the hints it gives; empty for the couple's own baby.
  std::vector<Check> broken_rules(const BabyMatchData& match, const BabyData& baby);
  // Every rule the match judges `baby` by, kept or broken, in the same order.
  std::vector<Check> checked_rules(const BabyMatchData& match, const BabyData& baby);

 private:
  // Its own source: the rules' coin flips pick a value, never the possible sets asked here.
  std::shared_ptr<eng::Rng> _rng;
  std::shared_ptr<CommonParamsGenerator> _common;
  BabyDataGenerator _babies;
};

}  // namespace game
