/*
 * Judges a baby by working out afresh, from the two parents, which values their child could have,
 * and comparing the baby's own value for each shown trait and given hint. checked_rules builds one
 * entry per rule that applies, and broken_rules filters that list. Weight and height may be shown
 * by a match but no rule judges them. The inheritance calls also choose a value for the child,
 * which is ignored here; only the possible sets are used.
 */
#include "game/common/procedural_gen/BabyRuleChecker.hpp"

#include <algorithm>
#include <utility>

namespace game {

namespace {

using MatchParams = BabyMatchData::MatchParams;
using Rule = BabyRuleChecker::Rule;

bool shows(const BabyMatchData& match, MatchParams param) {
  return std::find(match.match_params.begin(), match.match_params.end(), param) != match.match_params.end();
}

template <class T>
std::vector<int> as_ints(const std::vector<T>& values) {
  std::vector<int> out;
  for (T value : values) out.push_back(static_cast<int>(value));
  return out;
}

// A rule is broken when the baby's value is not one the couple's child may have.
template <class T>
void check(std::vector<BabyRuleChecker::Check>& out, Rule rule, const std::vector<T>& possible, T actual) {
  // An empty possible set would make every value count as broken, so the sets must come from the
  // rules themselves and not from the match's stored sets, which are emptied for hidden traits.
  const bool kept = std::find(possible.begin(), possible.end(), actual) != possible.end();
  out.push_back({rule, as_ints(possible), static_cast<int>(actual), !kept});
}

}  // namespace

BabyRuleChecker::BabyRuleChecker()
    : _rng(std::make_shared<eng::Rng>()),
      _common(std::make_shared<CommonParamsGenerator>(_rng)),
      _babies(_rng, _common) {}

std::vector<BabyRuleChecker::Check> BabyRuleChecker::broken_rules(const BabyMatchData& match, const BabyData& baby) {
  std::vector<Check> out = checked_rules(match, baby);
  // remove_if keeps the relative order of what remains, so the broken rules stay in the order they
  // were checked.
  out.erase(std::remove_if(out.begin(), out.end(), [](const Check& b) { return !b.broken; }), out.end());
  return out;
}

std::vector<BabyRuleChecker::Check> BabyRuleChecker::checked_rules(const BabyMatchData& match, const BabyData& baby) {
  std::vector<Check> out;
  // With a parent or the baby's data absent nothing can be judged, and the empty list reads the
  // same as that of a baby no rule applies to.
  if (!match.mother_data || !match.father_data || !baby.data) return out;
  const HumanData& mother = *match.mother_data;
  const HumanData& father = *match.father_data;
  const HumanData& child = *baby.data;
  if (shows(match, MatchParams::EYE_COLOR)) {
    check(out, Rule::EYE_COLOR, _babies._calculate_baby_eye_color(mother.eye_color, father.eye_color).possible,
          child.eye_color);
  }
  if (shows(match, MatchParams::HAIR_COLOR)) {
    check(out, Rule::HAIR_COLOR, _babies._calculate_baby_hair_color(mother.hair_color, father.hair_color).possible,
          child.hair_color);
  }
  if (shows(match, MatchParams::SKIN_COLOR)) {
    check(out, Rule::SKIN_COLOR, _babies._calculate_baby_skin_color(mother.skin_color, father.skin_color).possible,
          child.skin_color);
  }
  // Blood is judged only when all three people have a record; otherwise neither blood rule gets an
  // entry, even if the match shows it.
  if (mother.blood && father.blood && child.blood) {
    const PossibleBabyData::Blood blood = _babies._calculate_baby_blood(*mother.blood, *father.blood);
    if (shows(match, MatchParams::BLOOD_TYPE)) check(out, Rule::BLOOD_TYPE, blood.possible_types, child.blood->type);
    if (shows(match, MatchParams::BLOOD_RH)) check(out, Rule::BLOOD_RH, blood.possible_rhs, child.blood->rh);
  }
  if (shows(match, MatchParams::FRECKLES)) {
    // As the rule book reads it: by the baby's own hair and the parents' freckles.
    const int freckled_parents = (mother.has_freckles ? 1 : 0) + (father.has_freckles ? 1 : 0);
    // A red-haired baby with one freckled parent must have freckles, so lacking them breaks the
    // rule; a brown-haired one with the same parents may have either.
    check(out, Rule::FRECKLES, _common->calculate_freckles(child.hair_color, freckled_parents).possible,
          child.has_freckles);
  }
  // Hints are judged whether or not any trait is shown. Each is treated as a possible set with a
  // single value, so the same comparison serves it.
  if (const ParentHints* hints = match.parent_hints.get()) {
    if (hints->gender_hint != ParentHints::GenderHint::NONE) {
      const HumanParams::Gender expected =
          hints->gender_hint == ParentHints::GenderHint::FEMALE ? HumanParams::Gender::FEMALE : HumanParams::Gender::MALE;
      check(out, Rule::GENDER_HINT, std::vector<HumanParams::Gender>{expected}, child.gender);
    }
    if (hints->favorite_color_hint != ParentHints::FavoriteColor::NONE) {
      check(out, Rule::COLOR_HINT, std::vector<ParentHints::FavoriteColor>{hints->favorite_color_hint},
            baby.clothes_color);
    }
  }
  return out;
}

}  // namespace game
