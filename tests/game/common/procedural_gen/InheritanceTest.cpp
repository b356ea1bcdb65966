/*
 * Checks how a baby's traits follow from its parents, first rule by rule and then through the
 * whole generation of a correct baby. Random draws are scripted: a test lists the draws a rule
 * should ask for, runs it, and then checks that the script is used up, so a draw left out shows as
 * a failure. A rule gives both the trait the baby got and the set of traits it could have had, and
 * both are checked. Length and weight need no draws and are tested as plain calculations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedRng.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"

namespace {

using game::BabyDataGenerator;
using game::HumanParams;
using game::ParentHints;
using test::coin;
using test::i;
using BloodType = HumanParams::BloodType;
using EyeColor = HumanParams::EyeColor;
using Gender = HumanParams::Gender;
using HairColor = HumanParams::HairColor;
using SkinColor = HumanParams::SkinColor;

// The baby generator and its common generator share one scripted source, so a single script covers
// the draws of both in call order. rng must be declared before babies, which is built from it. The
// empty default script suits rules that draw nothing.
struct Generators {
  explicit Generators(std::initializer_list<test::ScriptedRng::Draw> script = {})
      : rng(std::make_shared<test::ScriptedRng>(script)),
        babies(rng, std::make_shared<game::CommonParamsGenerator>(rng)) {}
  std::shared_ptr<test::ScriptedRng> rng;
  BabyDataGenerator babies;
};

// The order inside a set of possible values is not part of the rules, so sets are sorted before
// comparison. Expected lists must therefore be in ascending order: enum order for colours, false
// before true for flags.
template <class T>
std::vector<T> sorted(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values;
}

TEST(BabyInheritance, LengthAndWeightWorkedExamples) {
  struct Case {
    int mother_height;
    double mother_weight;
    int father_height;
    double father_weight;
    Gender gender;
    int height;
    double weight;
  };
  // The adult height is the parents' mean less 6.5 cm for a girl or plus 6.5 for a boy: 170 gives
  // 163.5 or 176.5. The weights fit 0.1 kg for each cm of baby length and 0.02 kg for each kg of
  // the parents' mean weight. From the first row to the fifth the length stays 49 and the mean
  // weight rises from 65 to 67.875, so 3.2 grows by 0.0575 to 3.2575.
  const Case cases[] = {
      {165, 60.0, 175, 70.0, Gender::FEMALE, 49, 3.2},    // 163.5 x 0.3 = 49.05
      {165, 60.0, 175, 70.0, Gender::MALE, 53, 3.6},      // 176.5 x 0.3 = 52.95
      {150, 50.0, 150, 50.0, Gender::FEMALE, 43, 2.5},    // raw 2.3, up to the lowest
      {200, 120.0, 200, 120.0, Gender::MALE, 62, 4.3},    // raw 5.6, down to the highest
      {160, 55.5, 180, 80.25, Gender::FEMALE, 49, 3.26},  // raw 3.2575
      {170, 60.0, 173, 70.0, Gender::FEMALE, 50, 3.3},    // adult 165, so 49.5 -> 50
  };
  for (const Case& c : cases) {
    const int height = BabyDataGenerator::_calculate_baby_height(c.mother_height, c.father_height,
                                                                 c.gender);
    EXPECT_EQ(height, c.height) << c.mother_height << " + " << c.father_height;
    // The weight starts from the rounded length: in the last row 50 gives 3.3, where 49.5 would
    // give 3.25. The exact comparison works because the result is itself rounded to two decimals,
    // as 3.2575 to 3.26 shows.
    EXPECT_EQ(BabyDataGenerator::_calculate_baby_weight(height, c.mother_weight, c.father_weight,
                                                        c.gender),
              c.weight)
        << c.mother_weight << " + " << c.father_weight;
  }
}

TEST(BabyInheritance, BloodTypeOfEveryPairInBothOrders) {
  struct Case {
    BloodType first;
    BloodType second;
    BloodType child;
  };
  // Four types make ten pairs when order is ignored, and the loop below runs each in both orders.
  // Each pair has a single outcome, even AB with O, which gives A here although real parents could
  // also have a B child.
  const Case cases[] = {
      {BloodType::A, BloodType::A, BloodType::A},     {BloodType::A, BloodType::B, BloodType::AB},
      {BloodType::A, BloodType::AB, BloodType::A},    {BloodType::A, BloodType::O, BloodType::A},
      {BloodType::B, BloodType::B, BloodType::B},     {BloodType::B, BloodType::AB, BloodType::B},
      {BloodType::B, BloodType::O, BloodType::B},     {BloodType::AB, BloodType::AB, BloodType::AB},
      {BloodType::AB, BloodType::O, BloodType::A},    {BloodType::O, BloodType::O, BloodType::O},
  };
  for (const Case& c : cases) {
    for (bool swapped : {false, true}) {
      Generators g;  // same Rh on both sides: nothing may be drawn
      const HumanParams::Blood mother(swapped ? c.second : c.first, true);
      const HumanParams::Blood father(swapped ? c.first : c.second, true);
      const auto blood = g.babies._calculate_baby_blood(mother, father);
      const std::string what = std::string(HumanParams::blood_type_name(mother.type)) + " with " +
                               std::string(HumanParams::blood_type_name(father.type));
      EXPECT_EQ(blood.actual_type, c.child) << what;
      EXPECT_EQ(blood.possible_types, std::vector<BloodType>{c.child}) << what;
      EXPECT_TRUE(g.rng->used_up()) << what;
    }
  }
}

TEST(BabyInheritance, RhRule) {
  struct Case {
    bool mother;
    bool father;
    std::vector<bool> script;  // coin flips the rule must ask for
    bool child;
    std::vector<bool> possible;
  };
  // A flip decides the Rh itself, not which parent it comes from. The last row shows this: the
  // mother is negative and the father positive, and a false flip gives a negative child, where
  // "take the father's" would give a positive one.
  const Case cases[] = {
      {true, true, {}, true, {true}},
      {false, false, {}, false, {false}},
      {true, false, {true}, true, {false, true}},
      {false, true, {false}, false, {false, true}},
  };
  for (const Case& c : cases) {
    Generators g;
    for (bool flip : c.script) {
      g.rng->then(coin(flip));
    }
    const auto blood = g.babies._calculate_baby_blood(HumanParams::Blood(BloodType::O, c.mother),
                                                      HumanParams::Blood(BloodType::O, c.father));
    EXPECT_EQ(blood.actual_rh, c.child);
    EXPECT_EQ(sorted(blood.possible_rhs), c.possible);
    EXPECT_TRUE(g.rng->used_up());
  }
}

TEST(BabyInheritance, EyeColourRule) {
  struct Case {
    EyeColor mother;
    EyeColor father;
    std::vector<bool> script;
    EyeColor child;
    std::vector<EyeColor> possible;
  };
  // Brown beats any other colour without a draw, and equal colours need none either. For blue with
  // green, true takes the mother's colour. The last row tells this apart from "true means blue":
  // its mother is green, and so is the child.
  const Case cases[] = {
      {EyeColor::GREEN, EyeColor::GREEN, {}, EyeColor::GREEN, {EyeColor::GREEN}},
      {EyeColor::BROWN, EyeColor::BLUE, {}, EyeColor::BROWN, {EyeColor::BROWN}},
      {EyeColor::GREEN, EyeColor::BROWN, {}, EyeColor::BROWN, {EyeColor::BROWN}},
      {EyeColor::BLUE, EyeColor::GREEN, {true}, EyeColor::BLUE, {EyeColor::BLUE, EyeColor::GREEN}},
      {EyeColor::BLUE, EyeColor::GREEN, {false}, EyeColor::GREEN, {EyeColor::BLUE, EyeColor::GREEN}},
      {EyeColor::GREEN, EyeColor::BLUE, {true}, EyeColor::GREEN, {EyeColor::BLUE, EyeColor::GREEN}},
  };
  for (const Case& c : cases) {
    Generators g;
    for (bool flip : c.script) {
      g.rng->then(coin(flip));
    }
    const auto eyes = g.babies._calculate_baby_eye_color(c.mother, c.father);
    EXPECT_EQ(eyes.actual, c.child);
    EXPECT_EQ(sorted(eyes.possible), c.possible);
    EXPECT_TRUE(g.rng->used_up());
  }
}

TEST(BabyInheritance, HairAndSkinComeFromEitherParent) {
  {
    Generators g;
    const auto same = g.babies._calculate_baby_hair_color(HairColor::RED, HairColor::RED);
    EXPECT_EQ(same.actual, HairColor::RED);
    EXPECT_EQ(same.possible, std::vector<HairColor>{HairColor::RED});
    EXPECT_TRUE(g.rng->used_up());
  }
  for (bool flip : {true, false}) {
    // Hair takes the first flip and skin the second. Braces with draws inside pick the constructor
    // that takes a script.
    Generators g{coin(flip), coin(flip)};
    const auto hair = g.babies._calculate_baby_hair_color(HairColor::BLONDE, HairColor::BLACK);
    EXPECT_EQ(hair.actual, flip ? HairColor::BLONDE : HairColor::BLACK);
    // The set holds both parents' colours whichever way the flip fell.
    EXPECT_EQ(sorted(hair.possible), (std::vector<HairColor>{HairColor::BLACK, HairColor::BLONDE}));
    const auto skin = g.babies._calculate_baby_skin_color(SkinColor::DARK, SkinColor::FAIR);
    EXPECT_EQ(skin.actual, flip ? SkinColor::DARK : SkinColor::FAIR);
    EXPECT_EQ(sorted(skin.possible), (std::vector<SkinColor>{SkinColor::FAIR, SkinColor::DARK}));
    EXPECT_TRUE(g.rng->used_up());
  }
}

// Builds a parent with fixed measures by gender, the same as in the first two worked examples: a
// daughter comes out at 49 cm and 3.2 kg, a son at 53 cm and 3.6 kg. Tests thus vary just the
// inherited traits.
std::shared_ptr<game::HumanData> parent(Gender gender, EyeColor eyes, HairColor hair,
                                        SkinColor skin, BloodType type, bool rh, bool freckles) {
  return game::HumanData::create("str_name_unisex_kai", gender == Gender::FEMALE ? 165 : 175,
                                 gender == Gender::FEMALE ? 60.0 : 70.0, gender, eyes, hair, skin,
                                 std::make_shared<HumanParams::Blood>(type, rh), freckles);
}

// Every coin flip of the correct baby, in order, then its name; the sets are all filled.
TEST(BabyInheritance, CorrectBabyDrawsInOrder) {
  // The parents differ in eyes, hair, skin and Rh, so each of these costs one flip. AB with O
  // settles the blood type without a draw.
  const auto mother = parent(Gender::FEMALE, EyeColor::BLUE, HairColor::RED, SkinColor::FAIR,
                             BloodType::AB, true, false);
  const auto father = parent(Gender::MALE, EyeColor::GREEN, HairColor::BROWN, SkinColor::DARK,
                             BloodType::O, false, false);
  Generators g{
      coin(false),  // eyes: the father's GREEN
      coin(true),   // hair: the mother's RED
      coin(false),  // skin: the father's DARK
      coin(true),   // Rh positive
      coin(true),   // red hair without freckled parents: freckles by a coin flip
      i(3),         // name from the gender's pool
  };
  // The name takes two draws from two sources: the script's last number chooses the pool, and this
  // one is the index within it.
  test::ScriptedGlobalRandom global{i(9)};
  auto baby = g.babies.generate_baby_from_parents(*mother, *father, ParentHints::FavoriteColor::GREEN,
                                                  Gender::MALE);
  EXPECT_TRUE(g.rng->used_up());
  EXPECT_TRUE(global.rng().used_up());
  EXPECT_TRUE(baby->is_correct);
  EXPECT_EQ(baby->clothes_color, ParentHints::FavoriteColor::GREEN);
  EXPECT_EQ(baby->order_task, game::OrderTaskData::State::NONE);
  const auto& person = *baby->data;
  EXPECT_EQ(person.name, HumanParams::NAMES_MALE[9]);
  EXPECT_EQ(person.gender, Gender::MALE);
  EXPECT_EQ(person.eye_color, EyeColor::GREEN);
  EXPECT_EQ(person.hair_color, HairColor::RED);
  EXPECT_EQ(person.skin_color, SkinColor::DARK);
  EXPECT_EQ(person.blood->type, BloodType::A);
  EXPECT_TRUE(person.blood->rh);
  EXPECT_TRUE(person.has_freckles);
  EXPECT_EQ(person.height, 53);
  EXPECT_EQ(person.weight, 3.6);
  ASSERT_NE(baby->possible_baby_data, nullptr);
  const auto& possible = *baby->possible_baby_data;
  EXPECT_EQ(sorted(possible.correct_eyes), (std::vector<EyeColor>{EyeColor::BLUE, EyeColor::GREEN}));
  EXPECT_EQ(sorted(possible.correct_hairs),
            (std::vector<HairColor>{HairColor::BROWN, HairColor::RED}));
  EXPECT_EQ(sorted(possible.correct_skins), (std::vector<SkinColor>{SkinColor::FAIR, SkinColor::DARK}));
  EXPECT_EQ(possible.correct_blood_types, std::vector<BloodType>{BloodType::A});
  EXPECT_EQ(sorted(possible.correct_blood_rhs), (std::vector<bool>{false, true}));
  EXPECT_EQ(sorted(possible.correct_freckles), (std::vector<bool>{false, true}));
  // Rh and freckles could go either way, so they tell nothing about the baby and are not counted.
  // Eyes, hair, skin and blood type remain.
  EXPECT_EQ(possible.get_size(), 4);
}

// Without freckled parents only a red-haired child may have freckles: the freckles set follows the
// hair the child actually got.
TEST(BabyInheritance, FrecklesFollowTheHairTheBabyGot) {
  // Apart from hair the parents are alike, so hair is the one trait that needs a flip.
  const auto mother = parent(Gender::FEMALE, EyeColor::BROWN, HairColor::RED, SkinColor::FAIR,
                             BloodType::A, true, false);
  const auto father = parent(Gender::MALE, EyeColor::BROWN, HairColor::BLACK, SkinColor::FAIR,
                             BloodType::A, true, false);
  Generators g{coin(false), i(1)};  // hair: the father's BLACK; no freckles flip; unisex name
  test::ScriptedGlobalRandom global{i(0)};
  auto baby = g.babies.generate_baby_from_parents(*mother, *father, ParentHints::FavoriteColor::NONE,
                                                  Gender::FEMALE);
  EXPECT_TRUE(g.rng->used_up());
  EXPECT_EQ(baby->clothes_color, ParentHints::FavoriteColor::NONE);
  EXPECT_EQ(baby->data->name, HumanParams::NAMES_UNISEX[0]);
  EXPECT_FALSE(baby->data->has_freckles);
  EXPECT_EQ(baby->possible_baby_data->correct_freckles, std::vector<bool>{false});
}

TEST(BabyInheritance, TwoFreckledParentsAlwaysGiveFreckles) {
  // Trying each hair colour shows that two freckled parents override the red hair rule. The
  // parents match in all else, so the name is the only thing left to draw.
  for (HairColor hair : HumanParams::HAIR_COLORS) {
    const auto mother = parent(Gender::FEMALE, EyeColor::BLUE, hair, SkinColor::MEDIUM,
                               BloodType::B, false, true);
    const auto father = parent(Gender::MALE, EyeColor::BLUE, hair, SkinColor::MEDIUM,
                               BloodType::B, false, true);
    Generators g{i(2)};
    test::ScriptedGlobalRandom global{i(0)};
    auto baby = g.babies.generate_baby_from_parents(*mother, *father,
                                                    ParentHints::FavoriteColor::NONE, Gender::FEMALE);
    EXPECT_TRUE(baby->data->has_freckles);
    EXPECT_EQ(baby->possible_baby_data->correct_freckles, std::vector<bool>{true});
    // Each set has one value, Rh and freckles included, so all six traits count.
    EXPECT_EQ(baby->possible_baby_data->get_size(), 6);
    EXPECT_TRUE(g.rng->used_up());
  }
}

}  // namespace
