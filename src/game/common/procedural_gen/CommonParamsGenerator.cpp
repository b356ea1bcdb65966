/*
 * Supplies the random parts people are made of. Weighted colours, coin flips and Laplace draws use
 * the source passed to the constructor, while uniform picks from lists use eng::GlobalRandom. Some
 * parts depend on others, so callers must draw height before weight and hair colour before
 * freckles. The freckles rule returns the possible values beside the drawn one, which lets the
 * same rule both make people and judge them.
 */
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/common/CommonUtils.hpp"

namespace game {

namespace {

using EyeColor = HumanParams::EyeColor;
using HairColor = HumanParams::HairColor;
using Gender = HumanParams::Gender;

// Insertion order matters: the roll walks the weights in this order.
constexpr std::array<std::pair<EyeColor, double>, 3> EYE_COLOR_WEIGHTS{{
    {EyeColor::BROWN, 0.5},
    {EyeColor::BLUE, 0.3},
    {EyeColor::GREEN, 0.2},
}};
// The shares add up to 1, as those for the eyes do, so raising one means lowering another.
constexpr std::array<std::pair<HairColor, double>, 4> HAIR_COLOR_WEIGHTS{{
    {HairColor::BLACK, 0.3},
    {HairColor::BROWN, 0.3},
    {HairColor::BLONDE, 0.2},
    {HairColor::RED, 0.2},
}};

}  // namespace

CommonParamsGenerator::CommonParamsGenerator(std::shared_ptr<eng::Rng> rng) : _rng(std::move(rng)) {}

std::shared_ptr<HumanParams::Blood> CommonParamsGenerator::random_blood() {
  const HumanParams::BloodType type = eng::GlobalRandom::pick(HumanParams::BLOOD_TYPES);
  const bool rh = CommonUtils::randb(_rng.get());
  return std::make_shared<HumanParams::Blood>(type, rh);
}

PossibleBabyData::Freckles CommonParamsGenerator::calculate_freckles(HairColor hair_color,
                                                                     int parents_with_freckles) {
  const bool red = hair_color == HairColor::RED;
  // Two freckled parents settle the matter, and so does one together with red hair.
  if (parents_with_freckles >= 2 || (parents_with_freckles == 1 && red)) {
    return {true, {true}};
  }
  // Only one factor is present here, either a single freckled parent or red hair, so both outcomes
  // are possible. This is the one branch that draws, so the inputs decide how far the source
  // advances.
  if (parents_with_freckles == 1 || red) {
    return {CommonUtils::randb(_rng.get()), {true, false}};
  }
  return {false, {false}};
}

int CommonParamsGenerator::generate_parent_height(Gender gender) {
  const double drawn = CommonUtils::laplace_distribution_randf(
      _get_mean_height(gender), HumanParams::HEIGHT_STANDART_DEVIATION, _rng.get());
  // A Laplace draw has no upper or lower bound, so it is limited before being rounded to whole
  // centimetres.
  const double clamped = std::clamp(drawn, static_cast<double>(HumanParams::HEIGHT_MIN),
                                    static_cast<double>(HumanParams::HEIGHT_MAX));
  return static_cast<int>(std::lround(clamped));
}

double CommonParamsGenerator::generate_parent_weight(Gender gender, int height) {
  const double bmi = CommonUtils::laplace_distribution_randf(
      _get_mean_bmi(gender), HumanParams::BODY_MASS_INDEX_STANDART_DEVIATION, _rng.get());
  const double metres = height / 100.0;
  // Turns the body-mass index back into kilograms by multiplying by the height in metres squared:
  // an index of 24 at 175 cm gives 24 * 1.75 * 1.75 = 73.5 before the limits apply.
  const double weight =
      std::clamp(bmi * metres * metres, HumanParams::WEIGHT_MIN, HumanParams::WEIGHT_MAX);
  return CommonUtils::roundf(weight, 2);
}

EyeColor CommonParamsGenerator::generate_random_eye_color() {
  return CommonUtils::weighted_random_choice(EYE_COLOR_WEIGHTS, _rng.get());
}

HairColor CommonParamsGenerator::generate_random_hair_color() {
  return CommonUtils::weighted_random_choice(HAIR_COLOR_WEIGHTS, _rng.get());
}

std::string CommonParamsGenerator::generate_name(Gender gender) {
  // Nothing here remembers earlier names, so repeats can occur; the match generator sorts them out
  // among the babies.
  const bool unisex = _rng->randi_range(1, 3) == 1;
  if (unisex) {
    return std::string(eng::GlobalRandom::pick(HumanParams::NAMES_UNISEX));
  }
  return std::string(eng::GlobalRandom::pick(gender == Gender::FEMALE ? HumanParams::NAMES_FEMALE
                                                                      : HumanParams::NAMES_MALE));
}

double CommonParamsGenerator::_get_mean_height(Gender gender) {
  return gender == Gender::FEMALE ? 165.0 : 175.0;
}

double CommonParamsGenerator::_get_mean_bmi(Gender gender) {
  return gender == Gender::FEMALE ? 22.0 : 24.0;
}

}  // namespace game
