#pragma once

#include <string>

#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"

namespace game {

// A rule asked of a baby in the player's language, as the rule book would put it for this
// couple: "Eyes: brown + blue → brown, not blue."
class RuleReasonText {
 public:
  // The trait or hint a rule is about ("Eyes", "Blood group", "Favourite colour").
  static std::string trait_name(BabyRuleChecker::Rule rule);
  // What the couple passes on and what their child may have ("Eyes: brown + blue → brown"); then
  // what this baby has ("This baby: blue.").
  // `baby` is the one the rule was broken by (the freckles rule reads its hair).
  static std::string rule_line(const BabyMatchData& match, const HumanData& baby, const BabyRuleChecker::Check& broken);
  static std::string baby_line(const BabyRuleChecker::Check& broken);
  // The rule, and for a broken one what the baby has instead: "Eyes: brown + blue → brown, not blue."
  static std::string line(const BabyMatchData& match, const HumanData& baby, const BabyRuleChecker::Check& broken);
  // Only what the child may have, for a small card beside the couple's own: "Eyes: brown, not blue."
  static std::string short_line(const BabyRuleChecker::Check& broken);
  // One value of a rule's trait in words.
  static std::string value_name(BabyRuleChecker::Rule rule, int value);
};

}  // namespace game
