/*
 * Puts the outcome of a baby rule check into translated words for the player. The longer lines
 * start from rule_line, which sets the parents' traits against the values the rule allows; the
 * short form leaves the parents out. Values arrive as plain integers whose meaning depends on the
 * rule, and value_name is where they are turned back into enums or flags and named. Nothing is
 * kept between calls, so a finished line does not change with the language and must be built
 * again.
 */
#include "game/screens/baby_match/results/RuleReasonText.hpp"

#include <vector>

#include "game/global/TranslationSingleton.hpp"

namespace game {

namespace {

using Rule = BabyRuleChecker::Rule;
using Tr = TranslationSingleton;

std::string eye_name(HumanParams::EyeColor eye) {
  switch (eye) {
    case HumanParams::EyeColor::BROWN: return Tr::tr("str_ui_trait_eye_brown");
    case HumanParams::EyeColor::BLUE: return Tr::tr("str_ui_trait_eye_blue");
    case HumanParams::EyeColor::GREEN: return Tr::tr("str_ui_trait_eye_green");
  }
  // A value outside the enum gives an empty name instead of a wrong one; the helpers below follow
  // the same pattern.
  return {};
}

std::string hair_name(HumanParams::HairColor hair) {
  switch (hair) {
    case HumanParams::HairColor::BLACK: return Tr::tr("str_ui_trait_hair_black");
    case HumanParams::HairColor::BROWN: return Tr::tr("str_ui_trait_hair_brown");
    case HumanParams::HairColor::BLONDE: return Tr::tr("str_ui_trait_hair_blonde");
    case HumanParams::HairColor::RED: return Tr::tr("str_ui_trait_hair_red");
  }
  return {};
}

std::string skin_name(HumanParams::SkinColor skin) {
  switch (skin) {
    case HumanParams::SkinColor::FAIR: return Tr::tr("str_ui_trait_skin_fair");
    case HumanParams::SkinColor::MEDIUM: return Tr::tr("str_ui_trait_skin_medium");
    case HumanParams::SkinColor::DARK: return Tr::tr("str_ui_trait_skin_dark");
  }
  return {};
}

std::string colour_name(ParentHints::FavoriteColor colour) {
  switch (colour) {
    case ParentHints::FavoriteColor::BEIGE: return Tr::tr("str_ui_trait_colour_beige");
    case ParentHints::FavoriteColor::GREEN: return Tr::tr("str_ui_trait_colour_green");
    case ParentHints::FavoriteColor::BLUE: return Tr::tr("str_ui_trait_colour_blue");
    case ParentHints::FavoriteColor::PINK: return Tr::tr("str_ui_trait_colour_pink");
    // No favourite colour has no word, so it ends as an empty string.
    case ParentHints::FavoriteColor::NONE: break;
  }
  return {};
}

// Joins the names with the translated "or": three values A, B and C read "A or B or C". The spaces
// are added here, one value stands alone, and an empty list gives an empty string.
std::string either(const std::vector<int>& values, Rule rule) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += " " + Tr::tr("str_ui_trait_or") + " ";
    out += RuleReasonText::value_name(rule, values[i]);
  }
  return out;
}

}  // namespace

std::string RuleReasonText::trait_name(Rule rule) {
  switch (rule) {
    case Rule::EYE_COLOR: return Tr::tr("str_ui_trait_eyes");
    case Rule::HAIR_COLOR: return Tr::tr("str_ui_trait_hair");
    case Rule::SKIN_COLOR: return Tr::tr("str_ui_trait_skin");
    case Rule::BLOOD_TYPE: return Tr::tr("str_ui_trait_blood");
    case Rule::BLOOD_RH: return Tr::tr("str_ui_trait_rh");
    case Rule::FRECKLES: return Tr::tr("str_ui_trait_freckles");
    case Rule::GENDER_HINT: return Tr::tr("str_ui_trait_expecting");
    case Rule::COLOR_HINT: return Tr::tr("str_ui_trait_colour");
  }
  return {};
}

// The rule must be the one the number came from, since the same number names an eye colour under
// one rule and a blood type under another.
std::string RuleReasonText::value_name(Rule rule, int value) {
  switch (rule) {
    case Rule::EYE_COLOR: return eye_name(static_cast<HumanParams::EyeColor>(value));
    case Rule::HAIR_COLOR: return hair_name(static_cast<HumanParams::HairColor>(value));
    case Rule::SKIN_COLOR: return skin_name(static_cast<HumanParams::SkinColor>(value));
    case Rule::BLOOD_TYPE: return std::string(HumanParams::blood_type_name(static_cast<HumanParams::BloodType>(value)));
    // Any non-zero value counts as positive, and the sign is written alike in every language,
    // without a lookup. Freckles below treat the number the same way.
    case Rule::BLOOD_RH: return value ? "Rh+" : "Rh-";
    case Rule::FRECKLES: return value ? Tr::tr("str_ui_trait_freckled") : Tr::tr("str_ui_trait_no_freckles");
    case Rule::GENDER_HINT:
      // Anything other than FEMALE reads as a boy, so this case never yields an empty name through
      // an unknown value.
      return static_cast<HumanParams::Gender>(value) == HumanParams::Gender::FEMALE ? Tr::tr("str_ui_trait_girl")
                                                                                    : Tr::tr("str_ui_trait_boy");
    case Rule::COLOR_HINT: return colour_name(static_cast<ParentHints::FavoriteColor>(value));
  }
  return {};
}

// Gives "trait: mother + father → allowed", or "trait: allowed" when there is nothing to say of
// the parents. There is no full stop, because line appends to the result. The check's broken flag
// is not read here, so a rule that was kept can be described as well.
std::string RuleReasonText::rule_line(const BabyMatchData& match, const HumanData& baby,
                                      const BabyRuleChecker::Check& broken) {
  const std::string allowed = either(broken.allowed, broken.rule);
  std::string parents;
  const HumanData* mother = match.mother_data.get();
  const HumanData* father = match.father_data.get();
  // The pairs need both parents; with either one absent the text stays empty and the shorter form
  // is used.
  if (mother && father) {
    switch (broken.rule) {
      case Rule::EYE_COLOR: parents = eye_name(mother->eye_color) + " + " + eye_name(father->eye_color); break;
      case Rule::HAIR_COLOR: parents = hair_name(mother->hair_color) + " + " + hair_name(father->hair_color); break;
      case Rule::SKIN_COLOR: parents = skin_name(mother->skin_color) + " + " + skin_name(father->skin_color); break;
      case Rule::BLOOD_TYPE:
        // Blood data can be absent on a person, so both pointers are tested before the type is
        // read, and again for the Rh factor below.
        if (mother->blood && father->blood) {
          parents = std::string(HumanParams::blood_type_name(mother->blood->type)) + " + " +
                    std::string(HumanParams::blood_type_name(father->blood->type));
        }
        break;
      case Rule::BLOOD_RH:
        if (mother->blood && father->blood) {
          parents = value_name(Rule::BLOOD_RH, mother->blood->rh) + " + " + value_name(Rule::BLOOD_RH, father->blood->rh);
        }
        break;
      // Shows a count in place of a pair: a freckled mother and a father without freckles give 1,
      // and the range is 0 to 2.
      case Rule::FRECKLES:
        // The rule reads the baby's own hair as well.
        parents = Tr::tr_count("str_ui_trait_freckled_parents", (mother->has_freckles ? 1 : 0) + (father->has_freckles ? 1 : 0)) +
                  ", " + Tr::tr_value("str_ui_trait_hair_of_baby", hair_name(baby.hair_color));
        break;
      // Hint rules have no pair of parental traits to show, so the line goes straight from the
      // trait to the allowed value.
      case Rule::GENDER_HINT:
      case Rule::COLOR_HINT: break;
    }
  }
  const std::string name = trait_name(broken.rule);
  if (parents.empty()) return name + ": " + allowed;
  return name + ": " + parents + " → " + allowed;
}

std::string RuleReasonText::baby_line(const BabyRuleChecker::Check& broken) {
  return Tr::tr_value("str_ui_trait_this_baby", value_name(broken.rule, broken.actual));
}

std::string RuleReasonText::short_line(const BabyRuleChecker::Check& broken) {
  // Starts like rule_line without parents. A broken rule then reads "trait: A or B, not C.", a
  // kept one "trait: A or B."
  std::string out = trait_name(broken.rule) + ": " + either(broken.allowed, broken.rule);
  if (broken.broken) out += ", " + Tr::tr_value("str_ui_trait_not", value_name(broken.rule, broken.actual));
  return out + ".";
}

std::string RuleReasonText::line(const BabyMatchData& match, const HumanData& baby, const BabyRuleChecker::Check& broken) {
  std::string out = rule_line(match, baby, broken);
  // The baby's own value is added only when the rule was broken, and the full stop comes last so
  // that it closes both forms.
  if (broken.broken) out += ", " + Tr::tr_value("str_ui_trait_not", value_name(broken.rule, broken.actual));
  return out + ".";
}

}  // namespace game
