#include "game/common/procedural_gen/RandomBabyDataMatcher.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace game {

namespace {

template <class T>
bool contains(const std::vector<T>& set, T value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// Keeps a drawn value unless the decoy already has enough consistent traits; then re-draws it
// uniformly until it leaves the set. Ends because no possible set holds every value of its trait.
template <class T, class AllValues, class Params>
void redraw_if_needed(T& value, const std::vector<T>& set, const AllValues& all_values,
                      Params& params) {
  if (contains(set, value)) {
    ++params.has;
  }
  if (params.has >= params.limit) {
    while (contains(set, value)) {
      value = eng::GlobalRandom::pick(all_values);
    }
  }
}

// The two-valued traits have no re-draw: inverting a value of a single-value set leaves it. Only a
// consistent value is inverted; inverting an inconsistent one would make it consistent and let the
// decoy keep more consistent traits than it may.
template <class Params>
void invert_if_needed(bool& value, const std::vector<bool>& set, Params& params) {
  if (contains(set, value)) {
    ++params.has;
  }
  if (params.has >= params.limit && contains(set, value)) {
    value = !value;
  }
}

}  // namespace

RandomBabyDataMatcher::RandomBabyDataMatcher(
    std::shared_ptr<eng::Rng> rng, std::shared_ptr<CommonParamsGenerator> common_params_generator)
    : _rng(std::move(rng)), _common_params_generator(std::move(common_params_generator)) {}

std::shared_ptr<HumanData> RandomBabyDataMatcher::generate(const PossibleBabyData& correct_baby_data) {
  auto baby = std::make_shared<HumanData>();
  ParamsWrapper params{correct_baby_data.get_size() - 1, 0};

  // Drawn as for any random person first; the checks then take back the surplus consistent traits.
  CommonParamsGenerator& common = *_common_params_generator;
  baby->eye_color = common.generate_random_eye_color();
  baby->hair_color = common.generate_random_hair_color();
  baby->skin_color = eng::GlobalRandom::pick(HumanParams::SKIN_COLORS);
  baby->blood = common.random_blood();
  const auto freckled_parents = static_cast<int>(_rng->randi_range(0, 2));
  baby->has_freckles = common.calculate_freckles(baby->hair_color, freckled_parents).actual;

  using Check = void (RandomBabyDataMatcher::*)(HumanData&, const PossibleBabyData&,
                                                ParamsWrapper&);
  std::array<Check, 6> checks{
      &RandomBabyDataMatcher::_check_eyes,       &RandomBabyDataMatcher::_check_hair,
      &RandomBabyDataMatcher::_check_skin,       &RandomBabyDataMatcher::_check_blood_type,
      &RandomBabyDataMatcher::_check_rh,         &RandomBabyDataMatcher::_check_freckles,
  };
  // Which consistent traits survive depends on this order.
  eng::GlobalRandom::shuffle(checks);
  for (Check check : checks) {
    (this->*check)(*baby, correct_baby_data, params);
  }
  return baby;
}

void RandomBabyDataMatcher::_check_eyes(HumanData& baby, const PossibleBabyData& correct,
                                        ParamsWrapper& params) {
  redraw_if_needed(baby.eye_color, correct.correct_eyes, HumanParams::EYE_COLORS, params);
}

void RandomBabyDataMatcher::_check_hair(HumanData& baby, const PossibleBabyData& correct,
                                        ParamsWrapper& params) {
  redraw_if_needed(baby.hair_color, correct.correct_hairs, HumanParams::HAIR_COLORS, params);
}

void RandomBabyDataMatcher::_check_skin(HumanData& baby, const PossibleBabyData& correct,
                                        ParamsWrapper& params) {
  redraw_if_needed(baby.skin_color, correct.correct_skins, HumanParams::SKIN_COLORS, params);
}

void RandomBabyDataMatcher::_check_blood_type(HumanData& baby, const PossibleBabyData& correct,
                                              ParamsWrapper& params) {
  redraw_if_needed(baby.blood->type, correct.correct_blood_types, HumanParams::BLOOD_TYPES, params);
}

void RandomBabyDataMatcher::_check_rh(HumanData& baby, const PossibleBabyData& correct,
                                      ParamsWrapper& params) {
  if (correct.is_rh_reliable()) {
    invert_if_needed(baby.blood->rh, correct.correct_blood_rhs, params);
  }
}

void RandomBabyDataMatcher::_check_freckles(HumanData& baby, const PossibleBabyData& correct,
                                            ParamsWrapper& params) {
  if (correct.is_freckles_reliable()) {
    invert_if_needed(baby.has_freckles, correct.correct_freckles, params);
  }
}

}  // namespace game
