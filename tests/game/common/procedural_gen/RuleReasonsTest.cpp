/*
 * Checks BabyRuleChecker from two sides. Hand-made families list the rules their baby should
 * break, and matches from the generator must get an answer that agrees with is_correct. A table
 * row turns into a match through person(), and the checker then takes the parents, the shown
 * traits and the hints from that match and judges one baby against them. Results are compared as
 * ordered lists, so the order in which rules are reported is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"

namespace {

using game::BabyData;
using game::BabyMatchData;
using game::BabyRuleChecker;
using game::HumanData;
using game::HumanParams;
using game::ParentHints;
using Blood = HumanParams::BloodType;
using Eye = HumanParams::EyeColor;
using Gender = HumanParams::Gender;
using Hair = HumanParams::HairColor;
using MatchParams = BabyMatchData::MatchParams;
using Rule = BabyRuleChecker::Rule;
using Skin = HumanParams::SkinColor;

// A person as the cards show one: colours, blood and freckles.
struct Looks {
  Eye eyes;
  Hair hair;
  Skin skin;
  Blood blood;
  bool rh;
  bool freckles;
  // The default lets a row leave the gender out. Fathers in these tests are therefore FEMALE too,
  // so the expected results must not depend on the gender of a parent.
  Gender gender = Gender::FEMALE;
};

// The name and body numbers are the same for parents and babies, so two people here differ only in
// what Looks holds. Each call makes its own Blood object.
std::shared_ptr<HumanData> person(const Looks& l) {
  return HumanData::create("str_name_unisex_sam", 50, 3.3, l.gender, l.eyes, l.hair, l.skin,
                           std::make_shared<HumanParams::Blood>(l.blood, l.rh), l.freckles);
}

const std::vector<MatchParams> EVERY_TRAIT{MatchParams::EYE_COLOR,  MatchParams::HAIR_COLOR, MatchParams::SKIN_COLOR,
                                           MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH,   MatchParams::FRECKLES};
// Leaves out blood type, Rh and freckles, so a baby may be wrong in those without a rule being
// reported.
const std::vector<MatchParams> FACE_ONLY{MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR, MatchParams::SKIN_COLOR};

// Rows fill the fields by position. The hints and clothes stand last with defaults, so a row can
// stop after its broken rules. A new field belongs at the end, or the existing rows would shift.
struct Case {
  const char* what;
  Looks mother, father, baby;
  std::vector<MatchParams> shown;
  // Must be written in the order in which the checker reports the rules, not just contain the same
  // ones.
  std::vector<Rule> broken;
  ParentHints hints = {};
  ParentHints::FavoriteColor clothes = ParentHints::FavoriteColor::NONE;
};

TEST(BabyRuleChecker, NamesEveryRuleACraftedBabyBreaks) {
  // The usual pair of parents: brown and blue eyes, blood A and O, both Rh+, no freckles and no
  // red hair. Changing one trait of a fitting baby then breaks one rule.
  const Looks fair_brown{Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::A, true, false};
  const Looks blue_black{Eye::BLUE, Hair::BLACK, Skin::DARK, Blood::O, true, false};
  // Case keeps its hints by value, so the object behind the pointer from create is copied.
  const auto girl_hint = ParentHints(*ParentHints::create(ParentHints::FavoriteColor::NONE, ParentHints::GenderHint::FEMALE));
  const auto blue_hint = ParentHints(*ParentHints::create(ParentHints::FavoriteColor::BLUE, ParentHints::GenderHint::NONE));
  // In the row with several at once, each trait fails by itself: blue eyes although brown wins,
  // blonde hair from brown and black, medium skin from fair and dark, B from A and O, Rh- from two
  // Rh+ parents, and freckles with neither freckled parents nor red hair. The face-only row drops
  // the last three kinds and keeps just the eyes.
  const Case cases[] = {
      {"a child of both", fair_brown, blue_black, {Eye::BROWN, Hair::BLACK, Skin::DARK, Blood::A, true, false}, EVERY_TRAIT, {}},
      {"brown beats blue: blue eyes break it", fair_brown, blue_black,
       {Eye::BLUE, Hair::BLACK, Skin::DARK, Blood::A, true, false}, EVERY_TRAIT, {Rule::EYE_COLOR}},
      {"blue and green parents: brown breaks it",
       {Eye::GREEN, Hair::RED, Skin::FAIR, Blood::A, true, false}, blue_black,
       {Eye::BROWN, Hair::RED, Skin::FAIR, Blood::A, true, false}, EVERY_TRAIT, {Rule::EYE_COLOR}},
      {"hair of neither parent", fair_brown, blue_black,
       {Eye::BROWN, Hair::BLONDE, Skin::FAIR, Blood::A, true, false}, EVERY_TRAIT, {Rule::HAIR_COLOR}},
      {"skin of neither parent", fair_brown, blue_black,
       {Eye::BROWN, Hair::BROWN, Skin::MEDIUM, Blood::A, true, false}, EVERY_TRAIT, {Rule::SKIN_COLOR}},
      {"A and O give A only", fair_brown, blue_black,
       {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::O, true, false}, EVERY_TRAIT, {Rule::BLOOD_TYPE}},
      {"AB and O give A", {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::AB, true, false}, blue_black,
       {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::AB, true, false}, EVERY_TRAIT, {Rule::BLOOD_TYPE}},
      {"two Rh+ parents", fair_brown, blue_black,
       {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::A, false, false}, EVERY_TRAIT, {Rule::BLOOD_RH}},
      {"mixed Rh rules nobody out", fair_brown, {Eye::BLUE, Hair::BLACK, Skin::DARK, Blood::O, false, false},
       {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::A, false, false}, EVERY_TRAIT, {}},
      {"two freckled parents: a plain baby", {Eye::BROWN, Hair::BROWN, Skin::FAIR, Blood::A, true, true},
       {Eye::BLUE, Hair::BLACK, Skin::DARK, Blood::O, true, true},
       {Eye::BROWN, Hair::BLACK, Skin::FAIR, Blood::A, true, false}, EVERY_TRAIT, {Rule::FRECKLES}},
      {"no freckled parent, not red: a freckled baby", fair_brown, blue_black,
       {Eye::BROWN, Hair::BLACK, Skin::FAIR, Blood::A, true, true}, EVERY_TRAIT, {Rule::FRECKLES}},
      {"the baby's own red hair lets freckles be", {Eye::BROWN, Hair::RED, Skin::FAIR, Blood::A, true, false},
       blue_black, {Eye::BROWN, Hair::RED, Skin::FAIR, Blood::A, true, true}, EVERY_TRAIT, {}},
      {"several at once, in the book's order", fair_brown, blue_black,
       {Eye::BLUE, Hair::BLONDE, Skin::MEDIUM, Blood::B, false, true}, EVERY_TRAIT,
       {Rule::EYE_COLOR, Rule::HAIR_COLOR, Rule::SKIN_COLOR, Rule::BLOOD_TYPE, Rule::BLOOD_RH, Rule::FRECKLES}},
      {"traits the match does not show are not judged", fair_brown, blue_black,
       {Eye::BLUE, Hair::BLACK, Skin::FAIR, Blood::B, false, true}, FACE_ONLY, {Rule::EYE_COLOR}},
      {"a boy where a girl is expected", fair_brown, blue_black,
       {Eye::BROWN, Hair::BLACK, Skin::FAIR, Blood::A, true, false, Gender::MALE}, FACE_ONLY, {Rule::GENDER_HINT}, girl_hint},
      {"dressed in another colour than the favourite", fair_brown, blue_black,
       {Eye::BROWN, Hair::BLACK, Skin::FAIR, Blood::A, true, false}, FACE_ONLY, {Rule::COLOR_HINT}, blue_hint,
       ParentHints::FavoriteColor::PINK},
      {"dressed in the favourite colour", fair_brown, blue_black,
       {Eye::BROWN, Hair::BLACK, Skin::FAIR, Blood::A, true, false}, FACE_ONLY, {}, blue_hint,
       ParentHints::FavoriteColor::BLUE},
  };
  BabyRuleChecker checker;
  for (const Case& c : cases) {
    auto baby = BabyData::create(person(c.baby), false, c.clothes);
    // The baby that is judged below is also the one baby of its match.
    auto match = BabyMatchData::create(person(c.mother), person(c.father), {baby}, c.shown,
                                       std::make_shared<ParentHints>(c.hints));
    std::vector<Rule> broken;
    // Keeps the rule alone. The allowed and actual values have a test of their own below.
    for (const BabyRuleChecker::Check& b : checker.broken_rules(*match, *baby)) broken.push_back(b.rule);
    // EXPECT lets the remaining rows run after a mismatch, and the text of the row tells which one
    // failed.
    EXPECT_EQ(broken, c.broken) << c.what;
  }
}

// The parents share neither eye nor hair colour, and the baby has brown eyes and blonde hair from
// neither of them. Its dark skin comes from the first parent, so two entries are expected: eyes,
// then hair.
TEST(BabyRuleChecker, GivesTheValuesTheChildMayHaveAndTheBabysOwn) {
  const Looks blue{Eye::BLUE, Hair::BLACK, Skin::DARK, Blood::O, true, false};
  const Looks green{Eye::GREEN, Hair::RED, Skin::FAIR, Blood::A, true, false};
  auto baby = BabyData::create(person({Eye::BROWN, Hair::BLONDE, Skin::DARK, Blood::A, true, false}), false,
                               ParentHints::FavoriteColor::NONE);
  auto match = BabyMatchData::create(person(blue), person(green), {baby}, FACE_ONLY, std::make_shared<ParentHints>());
  BabyRuleChecker checker;
  const auto broken = checker.broken_rules(*match, *baby);
  // Has to stop the test on failure, because the entries are indexed next.
  ASSERT_EQ(broken.size(), 2u);
  // The order counts here too: the mother's blue comes before the father's green, as her black
  // hair comes before his red below.
  EXPECT_EQ(broken[0].allowed, (std::vector<int>{int(Eye::BLUE), int(Eye::GREEN)}));
  EXPECT_EQ(broken[0].actual, int(Eye::BROWN));
  EXPECT_EQ(broken[1].allowed, (std::vector<int>{int(Hair::BLACK), int(Hair::RED)}));
  EXPECT_EQ(broken[1].actual, int(Hair::BLONDE));
}

// Whatever the generator builds, the reasons single out its correct baby: none for it, at least
// one for every decoy, so a mistake always has something to teach.
TEST(BabyRuleChecker, EveryGeneratedDecoyBreaksARuleAndTheCorrectBabyNone) {
  game::BabyMatchDataGenerator generator;
  BabyRuleChecker checker;
  using Difficulty = game::DayData::Difficulty;
  for (Difficulty d : {Difficulty::NOVICE, Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD, Difficulty::EXPERT}) {
    // 400 matches for each of five difficulties make 2000 in all.
    for (int n = 0; n < 400; ++n) {
      auto match = generator.generate_baby_match(d);
      for (const auto& baby : match->babies_data) {
        const bool breaks = !checker.broken_rules(*match, *baby).empty();
        // One comparison covers both directions: the correct baby must break nothing, and a decoy
        // must break at least one rule.
        ASSERT_EQ(breaks, !baby->is_correct) << "difficulty " << int(d) << ", match " << n;
      }
    }
  }
}

}  // namespace
