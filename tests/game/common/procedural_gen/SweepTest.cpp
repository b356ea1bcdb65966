/*
 * Generates a long run of matches for each difficulty, with and without an order task, and checks
 * them at two levels. Inside the loop each match must be well formed, with one correct baby,
 * decoys that fit the parents less well, and hints or a planted baby that agree with the rest.
 * Counters collected over the whole run are then compared with the expected frequencies of cots
 * and hints. The random sources are seeded from the case, so a failing case can be run again with
 * the same seeds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MatchChecks.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"

// Sanitizer builds run a smaller sweep (see Extra.cmake).
#ifndef TM_GENERATION_SWEEP_MATCHES
#define TM_GENERATION_SWEEP_MATCHES 100000
#endif

namespace {

using game::BabyData;
using game::BabyMatchData;
using game::HumanParams;
using game::OrderTaskData;
using game::ParentHints;
using Difficulty = game::DayData::Difficulty;
using Gender = HumanParams::Gender;
using State = OrderTaskData::State;

// This is the number for each case, not the total: ten cases of 100000 make a million matches by
// default.
constexpr int MATCHES = TM_GENERATION_SWEEP_MATCHES;

// What one run of the sweep asks for and expects: the number of babies, the range of traits that
// count for the correct one, and how often a hint appears.
struct SweepCase {
  Difficulty difficulty;
  bool order_tasks;
  int babies;
  int fewest_counted;
  int most_counted;
  // Chance of a hint of either kind. Cases with order tasks carry the value too, but the test
  // expects no hints there.
  double hint_chance;
};

// The names are indexed by the number of the difficulty, so they must follow the order of the
// enum, and a new difficulty needs a name here. The label also becomes part of a test name, where
// GoogleTest takes no spaces or dashes.
std::string case_label(const SweepCase& c) {
  const char* names[] = {"Novice", "Easy", "Normal", "Hard", "Expert"};
  return std::string(names[static_cast<int>(c.difficulty)]) +
         (c.order_tasks ? "WithOrderTasks" : "");
}

std::string case_name(const testing::TestParamInfo<SweepCase>& info) {
  return case_label(info.param);
}

// Keeps test listings readable instead of dumping the struct's bytes, padding included.
void PrintTo(const SweepCase& c, std::ostream* out) { *out << case_label(c); }

class MatchSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(MatchSweep, EveryMatchHasExactlyOneBabyThatFitsTheParents) {
  const SweepCase& c = GetParam();
  // Gives each case its own seed: a difficulty numbered 3 gets 6 without order tasks and 7 with
  // them.
  const auto seed = static_cast<std::uint64_t>(c.difficulty) * 2 + (c.order_tasks ? 1 : 0);
  // The global source is seeded besides the generator's own, with 1000 added to keep the two seeds
  // different.
  eng::GlobalRandom::seed_for_tests(1000 + seed);
  auto generator =
      game::BabyMatchDataGenerator::with_source_for_tests(std::make_shared<eng::Rng>(seed));
  // A girl and a boy take turns by the parity of k, so both genders get planted within one run.
  const std::shared_ptr<OrderTaskData> tasks[] = {
      std::make_shared<OrderTaskData>("str_name_planted_girl", Gender::FEMALE,
                                      "str_name_task_mother", "str_name_task_father"),
      std::make_shared<OrderTaskData>("str_name_planted_boy", Gender::MALE, "str_name_task_mother",
                                      "str_name_task_father")};

  std::vector<int> correct_cot(static_cast<std::size_t>(c.babies), 0);
  int colour_hints = 0;
  int gender_hints = 0;
  for (int k = 0; k < MATCHES; ++k) {
    // The conditional makes a new shared_ptr, which the reference keeps alive until the end of
    // this round. Null stands for no order task.
    const auto& task = c.order_tasks ? tasks[k % 2] : nullptr;
    const auto match = generator.generate_baby_match(c.difficulty, task);
    const auto& babies = match->babies_data;
    // Checked first, because the loops below index the babies up to this number.
    ASSERT_EQ(static_cast<int>(babies.size()), c.babies);
    ASSERT_NE(match->mother_data, nullptr);
    ASSERT_NE(match->father_data, nullptr);
    ASSERT_NE(match->parent_hints, nullptr);
    for (const auto& parent : {match->mother_data, match->father_data}) {
      ASSERT_GE(parent->height, HumanParams::HEIGHT_MIN);
      ASSERT_LE(parent->height, HumanParams::HEIGHT_MAX);
      ASSERT_GE(parent->weight, HumanParams::WEIGHT_MIN);
      ASSERT_LE(parent->weight, HumanParams::WEIGHT_MAX);
      ASSERT_NE(parent->blood, nullptr);
    }
    ASSERT_EQ(match->mother_data->gender, Gender::FEMALE);
    ASSERT_EQ(match->father_data->gender, Gender::MALE);

    // Stays -1 until a correct baby is found, so a second one fails the check before it can
    // overwrite the index.
    int correct_index = -1;
    for (int b = 0; b < c.babies; ++b) {
      if (babies[static_cast<std::size_t>(b)]->is_correct) {
        ASSERT_EQ(correct_index, -1) << "two correct babies";
        correct_index = b;
      }
    }
    ASSERT_NE(correct_index, -1) << "no correct baby";
    ++correct_cot[static_cast<std::size_t>(correct_index)];
    const BabyData& correct = *babies[static_cast<std::size_t>(correct_index)];
    ASSERT_NE(correct.possible_baby_data, nullptr);
    // The correct baby's possible traits serve as the measure for the decoys too, which carry none
    // themselves.
    const game::PossibleBabyData& possible = *correct.possible_baby_data;
    const int counted = possible.get_size();
    ASSERT_GE(counted, c.fewest_counted);
    ASSERT_LE(counted, c.most_counted);
    // The correct baby has to agree with every trait that counts, not just with enough of them.
    ASSERT_EQ(test::consistent_traits(*correct.data, possible), counted);

    const auto& hints = *match->parent_hints;
    const bool colour_hint = hints.favorite_color_hint != ParentHints::FavoriteColor::NONE;
    const bool gender_hint = hints.gender_hint != ParentHints::GenderHint::NONE;
    ASSERT_FALSE(colour_hint && gender_hint);
    colour_hints += colour_hint ? 1 : 0;
    gender_hints += gender_hint ? 1 : 0;
    // Also FEMALE when there is no gender hint, so it may be used only after checking gender_hint.
    const Gender hinted_gender =
        hints.gender_hint == ParentHints::GenderHint::MALE ? Gender::MALE : Gender::FEMALE;
    // Holds without a colour hint as well: both sides are then NONE.
    ASSERT_EQ(correct.clothes_color, hints.favorite_color_hint);
    if (gender_hint) {
      ASSERT_EQ(correct.data->gender, hinted_gender);
    }

    int planted = 0;
    for (const auto& baby : babies) {
      const auto& person = *baby->data;
      ASSERT_GE(person.height, 43);
      ASSERT_LE(person.height, 62);
      ASSERT_GE(person.weight, HumanParams::BABY_WEIGHT_MIN);
      ASSERT_LE(person.weight, HumanParams::BABY_WEIGHT_MAX);
      ASSERT_FALSE(person.name.empty());
      ASSERT_NE(person.blood, nullptr);
      if (task) {
        // With an order task no baby is left at NONE: the planted one is COMPLETED and the correct
        // one FAILED.
        ASSERT_NE(baby->order_task, State::NONE);
      } else {
        ASSERT_EQ(baby->order_task, State::NONE);
      }
      if (baby->is_correct) {
        continue;
      }
      ASSERT_EQ(baby->possible_baby_data, nullptr);
      ASSERT_LE(test::consistent_traits(person, possible), test::most_kept_by_a_decoy(counted));
      // A hint alone picks out the correct baby.
      if (colour_hint) {
        ASSERT_NE(baby->clothes_color, hints.favorite_color_hint);
        ASSERT_NE(baby->clothes_color, ParentHints::FavoriteColor::NONE);
      } else {
        ASSERT_EQ(baby->clothes_color, ParentHints::FavoriteColor::NONE);
      }
      if (gender_hint) {
        ASSERT_NE(person.gender, hinted_gender);
      }
      if (baby->order_task == State::COMPLETED) {
        // The correct baby was skipped above, so what is counted here is a decoy. Its name and
        // gender must be those the task asked for.
        ++planted;
        ASSERT_EQ(person.name, task->baby_name);
        ASSERT_EQ(person.gender, task->baby_gender);
      }
    }
    if (task) {
      ASSERT_EQ(planted, 1);
      ASSERT_EQ(correct.order_task, State::FAILED);
      ASSERT_FALSE(colour_hint || gender_hint);
      ASSERT_EQ(match->mother_data->name, task->mother_name);
      ASSERT_EQ(match->father_data->name, task->father_name);
    }
  }

  for (int b = 0; b < c.babies; ++b) {
    // With three babies and 100000 matches, each cot should hold the correct one about 33333
    // times.
    test::expect_frequency(correct_cot[static_cast<std::size_t>(b)], MATCHES, 1.0 / c.babies,
                     "correct baby in cot " + std::to_string(b));
  }
  // The chance is shared equally by the two kinds of hint. Novice has 0.8, so about 40000 of
  // 100000 matches should hint at a colour and as many at a gender.
  const double chance = c.order_tasks ? 0.0 : c.hint_chance;
  test::expect_frequency(colour_hints, MATCHES, chance / 2, "colour hints");
  test::expect_frequency(gender_hints, MATCHES, chance / 2, "gender hints");
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, MatchSweep,
    testing::Values(SweepCase{Difficulty::NOVICE, false, 3, 3, 3, 0.8},
                    SweepCase{Difficulty::NOVICE, true, 3, 3, 3, 0.8},
                    SweepCase{Difficulty::EASY, false, 3, 3, 4, 0.4},
                    SweepCase{Difficulty::EASY, true, 3, 3, 4, 0.4},
                    SweepCase{Difficulty::NORMAL, false, 4, 3, 4, 0.2},
                    SweepCase{Difficulty::NORMAL, true, 4, 3, 4, 0.2},
                    SweepCase{Difficulty::HARD, false, 4, 4, 5, 0.1},
                    SweepCase{Difficulty::HARD, true, 4, 4, 5, 0.1},
                    SweepCase{Difficulty::EXPERT, false, 5, 4, 6, 0.05},
                    SweepCase{Difficulty::EXPERT, true, 5, 4, 6, 0.05}),
    case_name);

}  // namespace
