/*
 * Checks the rules for assembling a match: how difficulty sets the counted traits, the number of
 * babies and the chance of a hint, and how an order task changes names and outcomes. The
 * DifficultyGenerator tests script the draws, on the generator's own source and on the shared
 * global one, so exact thresholds can be hit. The match tests instead seed real sources through
 * seeded_generator and assert rules that must hold in hundreds of matches. Where a check depends
 * on something random turning up, the test records that it did. The last test goes without fixed
 * seeds, since self-seeding is what it examines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedRng.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/procedural_gen/DifficultyGenerator.hpp"

namespace {

using game::BabyMatchData;
using game::HumanParams;
using game::OrderTaskData;
using game::ParentHints;
using test::coin;
using test::f;
using test::i;
using Difficulty = game::DayData::Difficulty;
using Gender = HumanParams::Gender;
using MatchParams = BabyMatchData::MatchParams;
using State = OrderTaskData::State;

// Listed in rising order, which HiddenTraitsHaveEmptySets also relies on when it compares levels
// with <.
const Difficulty ALL_DIFFICULTIES[] = {Difficulty::NOVICE, Difficulty::EASY, Difficulty::NORMAL,
                                       Difficulty::HARD, Difficulty::EXPERT};

// Trait lists are compared as whole vectors, so their order counts as well as their content: the
// five base traits come first, then the extras in the order they unlock.
TEST(DifficultyGenerator, TraitsAndBabiesByDifficulty) {
  const std::vector<MatchParams> base{MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR,
                                      MatchParams::SKIN_COLOR, MatchParams::WEIGHT,
                                      MatchParams::HEIGHT};
  // Works on a copy, so base stays as it is for the next row.
  auto plus = [&base](std::vector<MatchParams> more) {
    std::vector<MatchParams> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  struct Case {
    Difficulty difficulty;
    std::vector<MatchParams> params;
    int babies;
  };
  // The last two rows lie outside the enumeration. Below it the traits fall back to the base five,
  // above it they stay at the full eight, and in both cases there is a single baby.
  const Case cases[] = {
      {Difficulty::NOVICE, base, 3},
      {Difficulty::EASY, plus({MatchParams::FRECKLES}), 3},
      {Difficulty::NORMAL, plus({MatchParams::FRECKLES}), 4},
      {Difficulty::HARD, plus({MatchParams::FRECKLES, MatchParams::BLOOD_TYPE}), 4},
      {Difficulty::EXPERT,
       plus({MatchParams::FRECKLES, MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH}), 5},
      {static_cast<Difficulty>(-1), base, 1},
      {static_cast<Difficulty>(5),
       plus({MatchParams::FRECKLES, MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH}), 1},
  };
  game::DifficultyGenerator generator(std::make_shared<test::ScriptedRng>());
  for (const Case& c : cases) {
    // The number goes into the failure message to show which row of the table broke.
    const int value = static_cast<int>(c.difficulty);
    EXPECT_EQ(generator.get_match_params(c.difficulty), c.params) << value;
    EXPECT_EQ(generator.get_baby_count(c.difficulty), c.babies) << value;
  }
}

// A draw equal to the chance still gives a hint; the next real above it does not, and draws nothing
// more. Outside the enumeration the chance is nil and nothing is drawn at all.
TEST(DifficultyGenerator, HintChanceThresholds) {
  struct Case {
    Difficulty difficulty;
    double chance;
  };
  // Each chance is half the one before. The values are used as draws themselves below, so they
  // must be the very doubles the generator compares with.
  const Case cases[] = {{Difficulty::NOVICE, 0.8}, {Difficulty::EASY, 0.4},
                        {Difficulty::NORMAL, 0.2}, {Difficulty::HARD, 0.1},
                        {Difficulty::EXPERT, 0.05}};
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.difficulty);
    {
      // The first draw decides whether there is a hint, the coin chooses colour (true) or gender
      // (false), and the global source picks the value. At EASY a draw of 0.4 against a chance of
      // 0.4 passes, then heads and index 3 give PINK.
      auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{f(c.chance), coin(true)});
      test::ScriptedGlobalRandom global{i(3)};
      auto hints = game::DifficultyGenerator(rng).get_parent_hints(c.difficulty);
      EXPECT_EQ(hints->favorite_color_hint, ParentHints::FavoriteColor::PINK) << value;
      EXPECT_EQ(hints->gender_hint, ParentHints::GenderHint::NONE) << value;
      // Both scripts must be spent: a leftover entry means that a draw was skipped or taken from
      // the other source.
      EXPECT_TRUE(rng->used_up() && global.rng().used_up()) << value;
    }
    {
      // The lowest possible draw passes at every level. Tails leads to the gender branch, where
      // index 0 is FEMALE, and the colour hint must stay NONE because a match gets one kind of
      // hint at most.
      auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{f(0.0), coin(false)});
      test::ScriptedGlobalRandom global{i(0)};
      auto hints = game::DifficultyGenerator(rng).get_parent_hints(c.difficulty);
      EXPECT_EQ(hints->favorite_color_hint, ParentHints::FavoriteColor::NONE) << value;
      EXPECT_EQ(hints->gender_hint, ParentHints::GenderHint::FEMALE) << value;
      EXPECT_TRUE(rng->used_up() && global.rng().used_up()) << value;
    }
    {
      // nextafter gives the smallest double above the chance, so this case and the first one pin
      // the comparison from both sides. The script holds no coin, as a failed draw ends the
      // decision.
      auto rng = std::make_shared<test::ScriptedRng>(
          std::initializer_list{f(std::nextafter(c.chance, 1.0))});
      auto hints = game::DifficultyGenerator(rng).get_parent_hints(c.difficulty);
      EXPECT_EQ(hints->favorite_color_hint, ParentHints::FavoriteColor::NONE) << value;
      EXPECT_EQ(hints->gender_hint, ParentHints::GenderHint::NONE) << value;
      EXPECT_TRUE(rng->used_up()) << value;
    }
  }
  auto rng = std::make_shared<test::ScriptedRng>();
  auto hints = game::DifficultyGenerator(rng).get_parent_hints(static_cast<Difficulty>(9));
  EXPECT_EQ(hints->favorite_color_hint, ParentHints::FavoriteColor::NONE);
  EXPECT_EQ(hints->gender_hint, ParentHints::GenderHint::NONE);
}

// Generation draws from two sources, so both are seeded to make a run repeatable. They get
// different seeds (4 gives 29 for the global one) to keep their sequences apart. The global source
// is shared: calling this again restarts it for generators that already exist.
game::BabyMatchDataGenerator seeded_generator(std::uint64_t seed) {
  eng::GlobalRandom::seed_for_tests(seed * 7 + 1);
  return game::BabyMatchDataGenerator::with_source_for_tests(std::make_shared<eng::Rng>(seed));
}

// Counting by state lets a test check the split of outcomes without knowing where in the list the
// planted baby sits.
int count_state(const BabyMatchData& match, State state) {
  int count = 0;
  for (const auto& baby : match.babies_data) {
    count += baby->order_task == state ? 1 : 0;
  }
  return count;
}

// With an order, the baby to hand over is a planted one and not the parents' real child. At HARD
// that makes four babies: one COMPLETED and three FAILED, the correct child among the failed.
TEST(BabyMatchDataGenerator, OrderTaskMatchAtHard) {
  auto generator = seeded_generator(1);
  // The arguments are the planted baby's name and gender, then the mother's and the father's
  // names, as the checks below show.
  auto task = std::make_shared<OrderTaskData>("str_name_planted", Gender::FEMALE,
                                              "str_name_female_leila", "str_name_male_omar");
  for (int k = 0; k < 200; ++k) {
    auto match = generator.generate_baby_match(Difficulty::HARD, task);
    ASSERT_EQ(match->babies_data.size(), 4u);
    EXPECT_EQ(match->mother_data->name, "str_name_female_leila");
    EXPECT_EQ(match->father_data->name, "str_name_male_omar");
    // An order must suppress hints altogether. At HARD the chance is 0.1, so about 20 of the 200
    // matches would carry one if the order were ignored.
    EXPECT_EQ(match->parent_hints->favorite_color_hint, ParentHints::FavoriteColor::NONE);
    EXPECT_EQ(match->parent_hints->gender_hint, ParentHints::GenderHint::NONE);
    EXPECT_EQ(count_state(*match, State::COMPLETED), 1);
    EXPECT_EQ(count_state(*match, State::FAILED), 3);
    for (const auto& baby : match->babies_data) {
      if (baby->is_correct) {
        EXPECT_EQ(baby->order_task, State::FAILED);
        EXPECT_NE(baby->data->name, "str_name_planted");
      }
      if (baby->order_task == State::COMPLETED) {
        EXPECT_FALSE(baby->is_correct);
        EXPECT_EQ(baby->data->name, "str_name_planted");
        EXPECT_EQ(baby->data->gender, Gender::FEMALE);
      }
    }
  }
}

// Outside the enumeration a match has a single baby: the correct one, even with an order task.
TEST(BabyMatchDataGenerator, SingleBabyMatch) {
  auto generator = seeded_generator(2);
  auto task = std::make_shared<OrderTaskData>("str_name_male_chen", Gender::MALE,
                                              "str_name_female_mei", "str_name_male_ravi");
  // The empty pointer stands for a match without an order, so both paths run on the same
  // generator.
  for (const auto& order : {std::shared_ptr<OrderTaskData>{}, task}) {
    auto match = generator.generate_baby_match(static_cast<Difficulty>(7), order);
    ASSERT_EQ(match->babies_data.size(), 1u);
    EXPECT_TRUE(match->babies_data[0]->is_correct);
    // The only place goes to the correct baby, so none can be COMPLETED. With an order that baby
    // is FAILED, without one it has no state at all.
    EXPECT_EQ(match->babies_data[0]->order_task, order ? State::FAILED : State::NONE);
    // Compares two truths: the mother bears the order's name exactly when there is an order.
    // Without one her name is drawn, and the fixed seed decides which.
    EXPECT_EQ(match->mother_data->name == "str_name_female_mei", order != nullptr);
  }
}

// The hints are kept apart by member name: a male hint means a boy, whose number differs.
TEST(BabyMatchDataGenerator, GenderAndColourHintsSingleOutTheCorrectBaby) {
  // NOVICE has the highest chance of a hint, 0.8, so some 320 of the 400 matches carry one, split
  // by the coin between colour and gender.
  auto generator = seeded_generator(3);
  bool saw_male = false;
  bool saw_female = false;
  bool saw_colour = false;
  for (int k = 0; k < 400; ++k) {
    auto match = generator.generate_baby_match(Difficulty::NOVICE);
    const auto& hints = *match->parent_hints;
    for (const auto& baby : match->babies_data) {
      if (hints.gender_hint != ParentHints::GenderHint::NONE) {
        const Gender hinted =
            hints.gender_hint == ParentHints::GenderHint::MALE ? Gender::MALE : Gender::FEMALE;
        // Comparing the two booleans checks both directions: the correct baby has the hinted
        // gender, and no decoy shares it. The colour check below works the same way.
        EXPECT_EQ(baby->data->gender == hinted, baby->is_correct);
        (hinted == Gender::MALE ? saw_male : saw_female) = true;
      }
      if (hints.favorite_color_hint != ParentHints::FavoriteColor::NONE) {
        EXPECT_EQ(baby->clothes_color == hints.favorite_color_hint, baby->is_correct);
        EXPECT_NE(baby->clothes_color, ParentHints::FavoriteColor::NONE);
        saw_colour = true;
      }
    }
  }
  // Without this the test would pass even if no hint ever came up, because the checks above are
  // skipped for matches that have none.
  EXPECT_TRUE(saw_male && saw_female && saw_colour);
}

// The sets of possible values belong to the correct baby alone, and a trait that is not counted at
// a level has an empty set. At NORMAL, for example, freckles are filled while both blood sets are
// empty.
TEST(BabyMatchDataGenerator, HiddenTraitsHaveEmptySets) {
  auto generator = seeded_generator(4);
  for (Difficulty difficulty : ALL_DIFFICULTIES) {
    auto match = generator.generate_baby_match(difficulty);
    // Borrowed from the match, which keeps the data alive until the end of this pass.
    const game::PossibleBabyData* possible = nullptr;
    for (const auto& baby : match->babies_data) {
      if (baby->is_correct) {
        possible = baby->possible_baby_data.get();
      } else {
        EXPECT_EQ(baby->possible_baby_data, nullptr);
      }
    }
    // Stops here if no correct baby carried the data, since the lines below dereference the
    // pointer.
    ASSERT_NE(possible, nullptr);
    EXPECT_FALSE(possible->correct_eyes.empty());
    EXPECT_FALSE(possible->correct_hairs.empty());
    EXPECT_FALSE(possible->correct_skins.empty());
    EXPECT_EQ(possible->correct_freckles.empty(), difficulty < Difficulty::EASY);
    EXPECT_EQ(possible->correct_blood_types.empty(), difficulty < Difficulty::HARD);
    EXPECT_EQ(possible->correct_blood_rhs.empty(), difficulty < Difficulty::EXPERT);
  }
}

// The card's name is how a player tells the cots apart, and an order names the baby to hand over:
// no two babies of a match share one, whatever the difficulty, and the planted baby keeps the
// order's name even where a generated one drew it first. The order's names come from the pools,
// so clashes with them are common.
TEST(BabyMatchDataGenerator, BabiesOfAMatchBearDifferentNames) {
  struct Case {
    Difficulty difficulty;
    std::shared_ptr<OrderTaskData> order;
  };
  const Case cases[] = {
      {Difficulty::NOVICE, nullptr},
      {Difficulty::NORMAL, nullptr},
      {Difficulty::EXPERT, nullptr},
      {Difficulty::EASY, std::make_shared<OrderTaskData>("str_name_unisex_sam", Gender::FEMALE, "str_name_female_mei",
                                                         "str_name_male_ravi")},
      {Difficulty::HARD, std::make_shared<OrderTaskData>("str_name_male_chen", Gender::MALE, "str_name_female_mei",
                                                         "str_name_male_ravi")},
  };
  // The index also feeds the seed, so every case runs on its own repeatable sequence, 10 to 14.
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    auto generator = seeded_generator(10 + c);
    // Mixing a member with a temporary makes the conditional yield a new string. The const
    // reference keeps that string alive for the whole case.
    const std::string& planted = cases[c].order ? cases[c].order->baby_name : std::string();
    for (int k = 0; k < 300; ++k) {
      auto match = generator.generate_baby_match(cases[c].difficulty, cases[c].order);
      std::vector<std::string> names;
      for (const auto& baby : match->babies_data) {
        const std::string& name = baby->data->name;
        // The name is looked up before it is added, so a hit means that an earlier baby of the
        // same match already has it.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << "case " << c << ", match " << k << ": " << name;
        names.push_back(name);
        if (baby->order_task == State::COMPLETED) {
          EXPECT_EQ(name, planted);
        }
      }
      if (cases[c].order) {
        // Exactly one rules out both faults a clash could cause: a second baby with the planted
        // name, or the planted baby renamed.
        EXPECT_EQ(std::count(names.begin(), names.end(), planted), 1) << "case " << c;
      }
    }
  }
}

TEST(BabyMatchDataGenerator, ProductionGeneratorsSeedThemselvesApart) {
  game::BabyMatchDataGenerator first;
  game::BabyMatchDataGenerator second;
  bool differ = false;
  // Rounded heights and weights can coincide by chance, so up to ten pairs are compared and the
  // first difference ends the loop.
  for (int k = 0; k < 10 && !differ; ++k) {
    auto a = first.generate_baby_match(Difficulty::EXPERT);
    auto b = second.generate_baby_match(Difficulty::EXPERT);
    // Height and weight are drawn from the generator's own source. Names, skin and blood type use
    // the shared global one and could differ even if both generators had the same seed.
    differ = a->mother_data->height != b->mother_data->height ||
             a->mother_data->weight != b->mother_data->weight ||
             a->father_data->weight != b->father_data->weight;
  }
  EXPECT_TRUE(differ);
}

}  // namespace
