/*
 * Builds one match step by step: the difficulty sets the shown traits and the baby count, two
 * parents are drawn, the correct baby is inherited from them and the decoys are made against its
 * possible values. All sub-generators share one Rng, but uniform picks from lists and the final
 * shuffle use the process-wide source, so a repeatable match needs both under control. Order
 * matters: the possible sets are cut to the shown traits before the first decoy, names are made
 * distinct once all babies exist, and the shuffle comes last so that position does not tell which
 * baby is correct.
 */
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace game {

namespace {

using Gender = HumanParams::Gender;
using GenderHint = ParentHints::GenderHint;
using MatchParams = BabyMatchData::MatchParams;
using State = OrderTaskData::State;

bool shows(const std::vector<MatchParams>& match_params, MatchParams param) {
  return std::find(match_params.begin(), match_params.end(), param) != match_params.end();
}

}  // namespace

BabyMatchDataGenerator::BabyMatchDataGenerator()
    : BabyMatchDataGenerator(std::make_shared<eng::Rng>()) {}

BabyMatchDataGenerator BabyMatchDataGenerator::with_source_for_tests(std::shared_ptr<eng::Rng> rng) {
  return BabyMatchDataGenerator(std::move(rng));
}

// Members initialise in the order the header declares them, so _rng and _common_params_generator
// must stay declared ahead of the generators that receive copies of them.
BabyMatchDataGenerator::BabyMatchDataGenerator(std::shared_ptr<eng::Rng> rng)
    : _rng(std::move(rng)),
      _difficulty_generator(_rng),
      _common_params_generator(std::make_shared<CommonParamsGenerator>(_rng)),
      _parent_data_generator(_rng, _common_params_generator),
      _baby_data_generator(_rng, _common_params_generator) {}

std::shared_ptr<BabyMatchData> BabyMatchDataGenerator::generate_baby_match(
    DayData::Difficulty difficulty, const std::shared_ptr<OrderTaskData>& order_task) {
  // Every step below draws from the sources in turn; their order is part of the design.
  std::vector<MatchParams> match_params = _difficulty_generator.get_match_params(difficulty);
  const int baby_count = _difficulty_generator.get_baby_count(difficulty);
  // With a task the hint step is skipped altogether, so its draws are not taken from the sources
  // either.
  std::shared_ptr<ParentHints> hints = order_task
                                           ? std::make_shared<ParentHints>()
                                           : _difficulty_generator.get_parent_hints(difficulty);

  auto mother = _parent_data_generator.generate_parent(Gender::FEMALE);
  auto father = _parent_data_generator.generate_parent(Gender::MALE);

  const Gender correct_gender = _get_correct_baby_gender(hints->gender_hint);
  auto correct_baby = _baby_data_generator.generate_baby_from_parents(
      *mother, *father, hints->favorite_color_hint, correct_gender);
  // Before any decoy is made, so decoys only need to break the traits the match shows.
  _adjust_match_params(correct_baby->possible_baby_data, match_params);

  // In a story match the baby to hand over is the planted decoy, so the couple's own baby counts
  // as FAILED. The parents' drawn names are overwritten rather than skipped, which keeps the draws
  // in generate_parent the same with or without a task.
  if (order_task) {
    correct_baby->order_task = State::FAILED;
    mother->name = order_task->mother_name;
    father->name = order_task->father_name;
  }

  std::vector<std::shared_ptr<BabyData>> babies;
  std::shared_ptr<BabyData> planted_baby;
  babies.reserve(static_cast<std::size_t>(std::max(baby_count, 1)));
  babies.push_back(correct_baby);
  // The correct baby fills one place, so a count of 4 makes 3 decoys. A count of 1 makes none, and
  // then no baby is planted even with a task.
  for (int i = 0; i < baby_count - 1; ++i) {
    const bool planted = order_task && i == 0;
    const Gender gender =
        planted ? order_task->baby_gender : _get_random_baby_gender(hints->gender_hint);
    auto decoy = _baby_data_generator.generate_random_baby(
        hints->favorite_color_hint, gender, *correct_baby->possible_baby_data,
        planted ? order_task : nullptr);
    if (order_task) {
      decoy->order_task = planted ? State::COMPLETED : State::FAILED;
    }
    // Must be copied before the move below empties `decoy`. Without a task it stays null, and the
    // naming step then has no name to protect.
    if (planted) planted_baby = decoy;
    babies.push_back(std::move(decoy));
  }
  // Runs while the correct baby is still first in the list, so that baby loses its drawn name only
  // to the planted one, and the other decoys give way to both.
  _give_distinct_names(babies, planted_baby);
  eng::GlobalRandom::shuffle(babies);

  return BabyMatchData::create(std::move(mother), std::move(father), std::move(babies),
                               std::move(match_params), std::move(hints));
}

void BabyMatchDataGenerator::_give_distinct_names(std::vector<std::shared_ptr<BabyData>>& babies,
                                                  const std::shared_ptr<BabyData>& planted) {
  // Starts with the planted name so that babies ahead of the planted one in the list also avoid
  // it. For example, with names X (correct), X (planted), Y, Y, the first X and the second Y are
  // replaced.
  std::vector<std::string> taken;
  if (planted && planted->data) taken.push_back(planted->data->name);
  auto is_taken = [&taken](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) != taken.end();
  };
  // Enough tries that a clash surviving them is as good as impossible; the lists then decide.
  constexpr int TRIES = 64;
  for (const std::shared_ptr<BabyData>& baby : babies) {
    // The planted baby's name is already in `taken`, so without this pointer comparison it would
    // clash with itself and be renamed.
    if (!baby || !baby->data || baby == planted) continue;
    HumanData& person = *baby->data;
    for (int i = 0; i < TRIES && is_taken(person.name); ++i) {
      person.name = _common_params_generator->generate_name(person.gender);
    }
    if (is_taken(person.name)) {
      const auto& own = person.gender == Gender::FEMALE ? HumanParams::NAMES_FEMALE : HumanParams::NAMES_MALE;
      // Walks the gender's own pool first, then the unisex one, and stops at the first free name.
      // Names come out distinct only if the two pools together hold enough different names for the
      // babies of a match.
      for (const auto& pool : {own, HumanParams::NAMES_UNISEX}) {
        for (auto name = pool.begin(); name != pool.end() && is_taken(person.name); ++name) {
          person.name = std::string(*name);
        }
      }
    }
    taken.push_back(person.name);
  }
}

// Changes the object the correct baby itself holds, so the caller may ignore the returned pointer;
// `possible` must not be null. At NOVICE, for example, the freckles, blood type and Rh sets are
// emptied while eyes, hair and skin stay. Weight and height have no set to empty here.
std::shared_ptr<PossibleBabyData> BabyMatchDataGenerator::_adjust_match_params(
    std::shared_ptr<PossibleBabyData> possible, const std::vector<MatchParams>& match_params) {
  if (!shows(match_params, MatchParams::EYE_COLOR)) {
    possible->correct_eyes.clear();
  }
  if (!shows(match_params, MatchParams::HAIR_COLOR)) {
    possible->correct_hairs.clear();
  }
  if (!shows(match_params, MatchParams::SKIN_COLOR)) {
    possible->correct_skins.clear();
  }
  if (!shows(match_params, MatchParams::BLOOD_TYPE)) {
    possible->correct_blood_types.clear();
  }
  if (!shows(match_params, MatchParams::BLOOD_RH)) {
    possible->correct_blood_rhs.clear();
  }
  if (!shows(match_params, MatchParams::FRECKLES)) {
    possible->correct_freckles.clear();
  }
  return possible;
}

Gender BabyMatchDataGenerator::_get_correct_baby_gender(GenderHint gender_hint) {
  switch (gender_hint) {
    case GenderHint::FEMALE: return Gender::FEMALE;
    case GenderHint::MALE: return Gender::MALE;
    case GenderHint::NONE: break;
  }
  return eng::GlobalRandom::pick(HumanParams::GENDERS);
}

// Under a gender hint these decoys are ruled out by gender alone: the hint FEMALE makes them male.
// The planted baby bypasses this and takes the task's gender.
Gender BabyMatchDataGenerator::_get_random_baby_gender(GenderHint gender_hint) {
  switch (gender_hint) {
    case GenderHint::FEMALE: return Gender::MALE;
    case GenderHint::MALE: return Gender::FEMALE;
    case GenderHint::NONE: break;
  }
  return eng::GlobalRandom::pick(HumanParams::GENDERS);
}

}  // namespace game
