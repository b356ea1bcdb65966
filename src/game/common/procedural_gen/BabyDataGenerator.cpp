/*
 * Makes the babies of a match. The correct baby gets its traits from both parents by fixed rules,
 * and each rule returns the actual value together with the set of possible ones; those sets are
 * collected in a PossibleBabyData. A random baby is then made against that data: the matcher
 * supplies the person, and name, build and gender are written over it. Both paths share the height
 * and weight formulas. The rules draw from one shared generator, so adding, removing or reordering
 * a draw changes the results that follow for a given seed.
 */
#include "game/common/procedural_gen/BabyDataGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/common/CommonUtils.hpp"

namespace game {

namespace {

using BloodType = HumanParams::BloodType;
using FavoriteColor = ParentHints::FavoriteColor;
using Gender = HumanParams::Gender;

// The child's blood group by the parents' groups, in value order A, B, AB, O; symmetric.
constexpr std::array<std::array<BloodType, 4>, 4> BLOOD_TYPE_OF_CHILD{{
    {BloodType::A, BloodType::AB, BloodType::A, BloodType::A},
    {BloodType::AB, BloodType::B, BloodType::B, BloodType::B},
    {BloodType::A, BloodType::B, BloodType::AB, BloodType::A},
    {BloodType::A, BloodType::B, BloodType::A, BloodType::O},
}};

// One of two colours of the parents: a coin flip only when they differ (true: the mother's).
template <class Color>
std::pair<Color, std::vector<Color>> either_parent(Color mother, Color father, eng::Rng* rng) {
  // Equal colours use up no draw, and the set holds one value instead of the same value twice.
  if (mother == father) {
    return {mother, {mother}};
  }
  return {CommonUtils::randb(rng) ? mother : father, {mother, father}};
}

}  // namespace

// Members are initialised in the order of their declaration, so the matcher has to stay declared
// after the two pointers: its initialiser moves from the parameters that the other two copy.
BabyDataGenerator::BabyDataGenerator(std::shared_ptr<eng::Rng> rng,
                                     std::shared_ptr<CommonParamsGenerator> common_params_generator)
    : _rng(rng),
      _common_params_generator(common_params_generator),
      _random_baby_data_matcher(std::move(rng), std::move(common_params_generator)) {}

// Both parents must have blood set, since the pointers are dereferenced without a check. The
// gender is chosen by the caller and affects only height, weight and name here.
std::shared_ptr<BabyData> BabyDataGenerator::generate_baby_from_parents(
    const HumanData& mother, const HumanData& father, FavoriteColor favorite_color_hint,
    Gender gender) {
  // The coin flips of the rules below come in this order; keep it.
  auto possible = std::make_shared<PossibleBabyData>();
  // 0, 1 or 2; the freckles rule needs the number of freckled parents, not which one it is.
  const int freckled_parents = (mother.has_freckles ? 1 : 0) + (father.has_freckles ? 1 : 0);

  PossibleBabyData::EyeColor eyes = _calculate_baby_eye_color(mother.eye_color, father.eye_color);
  // Only the set is moved out; the actual value stays in the result and is read again when the
  // person is created.
  possible->correct_eyes = std::move(eyes.possible);
  PossibleBabyData::HairColor hair =
      _calculate_baby_hair_color(mother.hair_color, father.hair_color);
  possible->correct_hairs = std::move(hair.possible);
  PossibleBabyData::SkinColor skin =
      _calculate_baby_skin_color(mother.skin_color, father.skin_color);
  possible->correct_skins = std::move(skin.possible);
  PossibleBabyData::Blood blood = _calculate_baby_blood(*mother.blood, *father.blood);
  possible->correct_blood_types = std::move(blood.possible_types);
  possible->correct_blood_rhs = std::move(blood.possible_rhs);
  // Follows the hair the baby actually got, not every hair it might have had.
  PossibleBabyData::Freckles freckles =
      _common_params_generator->calculate_freckles(hair.actual, freckled_parents);
  possible->correct_freckles = std::move(freckles.possible);

  // Height comes before weight, because the weight formula takes the baby's length.
  const int height = _calculate_baby_height(mother.height, father.height, gender);
  const double weight = _calculate_baby_weight(height, mother.weight, father.weight, gender);
  std::string name = _common_params_generator->generate_name(gender);

  auto person = HumanData::create(std::move(name), height, weight, gender, eyes.actual, hair.actual,
                                  skin.actual,
                                  std::make_shared<HumanParams::Blood>(blood.actual_type,
                                                                       blood.actual_rh),
                                  freckles.actual);
  // The clothes take the hinted colour itself, which is what makes the hint true for this baby;
  // without a hint NONE is passed on.
  return BabyData::create(std::move(person), true, favorite_color_hint, std::move(possible));
}

std::shared_ptr<BabyData> BabyDataGenerator::generate_random_baby(
    FavoriteColor favorite_color_hint, Gender gender, const PossibleBabyData& correct_baby_data,
    const std::shared_ptr<OrderTaskData>& order_task) {
  // Build and weight come from an unrelated random couple; the order of the draws is fixed.
  CommonParamsGenerator& common = *_common_params_generator;
  const int mother_height = common.generate_parent_height(Gender::FEMALE);
  const int father_height = common.generate_parent_height(Gender::MALE);
  const int height = _calculate_baby_height(mother_height, father_height, gender);
  // Each weight is drawn for the height of the same parent, so the heights must be known by now.
  const double mother_weight = common.generate_parent_weight(Gender::FEMALE, mother_height);
  const double father_weight = common.generate_parent_weight(Gender::MALE, father_height);
  const double weight = _calculate_baby_weight(height, mother_weight, father_weight, gender);

  auto person = _random_baby_data_matcher.generate(correct_baby_data);
  // With an order task the planted name is used and no name is generated, so that call's draws do
  // not take place.
  person->name = order_task ? order_task->baby_name : common.generate_name(gender);
  person->height = height;
  person->weight = weight;
  person->gender = gender;

  FavoriteColor clothes = FavoriteColor::NONE;
  if (favorite_color_hint != FavoriteColor::NONE) {
    // Any colour but the hinted one, so that the hint alone picks out the correct baby.
    std::array<FavoriteColor, ParentHints::ACTUAL_FAVORITE_COLORS.size()> others{};
    // Ends as the number of colours left: a BLUE hint leaves BEIGE, GREEN and PINK, so count is 3
    // and the index is drawn from 0 to 2. The unused last slot is never chosen.
    std::int64_t count = 0;
    for (FavoriteColor color : ParentHints::ACTUAL_FAVORITE_COLORS) {
      if (color != favorite_color_hint) {
        others[static_cast<std::size_t>(count++)] = color;
      }
    }
    // This draw goes to the global generator, not through _rng.
    clothes = others[static_cast<std::size_t>(eng::GlobalRandom::randi_range(0, count - 1))];
  }
  return BabyData::create(std::move(person), false, clothes);
}

PossibleBabyData::EyeColor BabyDataGenerator::_calculate_baby_eye_color(
    HumanParams::EyeColor mother, HumanParams::EyeColor father) {
  using EyeColor = HumanParams::EyeColor;
  if (mother == father) {
    return {mother, {mother}};
  }
  // Brown wins over any other colour, so the result is certain and no coin is flipped.
  if (mother == EyeColor::BROWN || father == EyeColor::BROWN) {
    return {EyeColor::BROWN, {EyeColor::BROWN}};
  }
  // Here one parent has blue eyes and the other green, so the set can be written out whichever
  // parent has which.
  return {CommonUtils::randb(_rng.get()) ? mother : father, {EyeColor::BLUE, EyeColor::GREEN}};
}

PossibleBabyData::HairColor BabyDataGenerator::_calculate_baby_hair_color(
    HumanParams::HairColor mother, HumanParams::HairColor father) {
  auto [actual, possible] = either_parent(mother, father, _rng.get());
  return {actual, std::move(possible)};
}

PossibleBabyData::SkinColor BabyDataGenerator::_calculate_baby_skin_color(
    HumanParams::SkinColor mother, HumanParams::SkinColor father) {
  auto [actual, possible] = either_parent(mother, father, _rng.get());
  return {actual, std::move(possible)};
}

PossibleBabyData::Blood BabyDataGenerator::_calculate_baby_blood(const HumanParams::Blood& mother,
                                                                 const HumanParams::Blood& father) {
  // The enumeration values serve as row and column, so BloodType and the table must keep the same
  // order. Mother A (0) and father AB (2) read row 0, column 2, which gives A. The group is always
  // certain, hence a set of one.
  const BloodType type = BLOOD_TYPE_OF_CHILD[static_cast<std::size_t>(mother.type)]
                                            [static_cast<std::size_t>(father.type)];
  if (mother.rh == father.rh) {
    return {type, {type}, mother.rh, {mother.rh}};
  }
  // With differing Rh factors either value may come out, and the set of two makes Rh unreliable
  // for judging.
  return {type, {type}, CommonUtils::randb(_rng.get()), {true, false}};
}

int BabyDataGenerator::_calculate_baby_height(int mother_height, int father_height, Gender gender) {
  const int diff =
      gender == Gender::FEMALE ? -HumanParams::HEIGHT_GENDER_DIFF : HumanParams::HEIGHT_GENDER_DIFF;
  // Dividing by 2.0 keeps the half centimetre. For a girl with parents of 165 and 180 cm, (165 +
  // 180 - 13) / 2 is 166, and 0.3 of that is 49.8, rounded to 50 cm.
  const double adult_height = (mother_height + father_height + diff) / 2.0;
  return static_cast<int>(std::lround(adult_height * 0.3));
}

double BabyDataGenerator::_calculate_baby_weight(int baby_height, double mother_weight,
                                                 double father_weight, Gender gender) {
  const bool girl = gender == Gender::FEMALE;
  const double base = girl ? 3.3 : 3.5;
  // Each centimetre above or below 51 shifts the weight by 0.1 kg.
  const double length_adjustment = 0.1 * (baby_height - 51);
  const double baseline = girl ? 60.0 : 70.0;
  // Compares the parents' mean weight with the baseline. A girl of 50 cm with parents of 60 and 80
  // kg gets 3.3 - 0.1 + 0.02 * (70 - 60), which is 3.4 kg.
  const double parent_adjustment = 0.02 * ((mother_weight + father_weight) / 2.0 - baseline);
  // Long babies of heavy parents would pass the limit: a boy of 62 cm already reaches 4.6 kg
  // before the parents' share and, with parents averaging 70 kg, is cut to 4.3.
  const double weight = std::clamp(base + length_adjustment + parent_adjustment,
                                   HumanParams::BABY_WEIGHT_MIN, HumanParams::BABY_WEIGHT_MAX);
  // Rounding after the clamp cannot leave the range, as both limits have a single decimal.
  return CommonUtils::roundf(weight, 2);
}

}  // namespace game
