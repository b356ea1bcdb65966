/*
 * Translates a difficulty into the traits shown, the number of babies and the hints. The trait
 * list grows by comparing difficulties, so it relies on the enumeration rising from NOVICE to
 * EXPERT, while counts and hint chances are looked up case by case. Only the hint step draws
 * random numbers.
 */
#include "game/common/procedural_gen/DifficultyGenerator.hpp"

#include <utility>

#include "game/common/CommonUtils.hpp"

namespace game {

using Difficulty = DayData::Difficulty;
using MatchParams = BabyMatchData::MatchParams;

DifficultyGenerator::DifficultyGenerator(std::shared_ptr<eng::Rng> rng) : _rng(std::move(rng)) {}

std::vector<MatchParams> DifficultyGenerator::get_match_params(Difficulty difficulty) const {
  std::vector<MatchParams> params{MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR,
                                  MatchParams::SKIN_COLOR, MatchParams::WEIGHT, MatchParams::HEIGHT};
  params.reserve(8);
  // The steps add up: EASY and NORMAL show 6 traits, HARD 7 and EXPERT 8, which is the size
  // reserved above.
  if (difficulty >= Difficulty::EASY) {
    params.push_back(MatchParams::FRECKLES);
  }
  if (difficulty >= Difficulty::HARD) {
    params.push_back(MatchParams::BLOOD_TYPE);
  }
  if (difficulty >= Difficulty::EXPERT) {
    params.push_back(MatchParams::BLOOD_RH);
  }
  return params;
}

int DifficultyGenerator::get_baby_count(Difficulty difficulty) const {
  switch (difficulty) {
    case Difficulty::NOVICE: return 3;
    case Difficulty::EASY: return 3;
    case Difficulty::NORMAL: return 4;
    case Difficulty::HARD: return 4;
    case Difficulty::EXPERT: return 5;
  }
  return 1;
}

std::shared_ptr<ParentHints> DifficultyGenerator::get_parent_hints(Difficulty difficulty) {
  using FavoriteColor = ParentHints::FavoriteColor;
  using GenderHint = ParentHints::GenderHint;
  FavoriteColor color = FavoriteColor::NONE;
  GenderHint gender = GenderHint::NONE;
  const double chance = _get_hint_chance(difficulty);
  // No draw at all when the chance is nil.
  if (chance > 0.0 && _rng->randf() <= chance) {
    // The chance is split evenly between the two kinds, so at NOVICE 0.8 becomes 0.4 for a colour
    // hint and 0.4 for a gender hint.
    if (CommonUtils::randb(_rng.get())) {
      color = eng::GlobalRandom::pick(ParentHints::ACTUAL_FAVORITE_COLORS);
    } else {
      gender = eng::GlobalRandom::pick(ParentHints::ACTUAL_GENDERS);
    }
  }
  return ParentHints::create(color, gender);
}

// A value outside the enumeration gets 0.0, which makes the caller skip its draws.
double DifficultyGenerator::_get_hint_chance(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::NOVICE: return 0.8;
    case Difficulty::EASY: return 0.4;
    case Difficulty::NORMAL: return 0.2;
    case Difficulty::HARD: return 0.1;
    case Difficulty::EXPERT: return 0.05;
  }
  return 0.0;
}

}  // namespace game
