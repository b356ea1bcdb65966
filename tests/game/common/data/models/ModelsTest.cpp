/*
 * Pins down the plain data records of the game: what a default or factory-made record contains,
 * which enumerator numbers must stay put, and how PossibleBabyData counts the traits it narrows
 * down. The tests share no state, so each one stands alone. A failure here after a change to an
 * enumeration or a default means that code relying on the old value has to be looked at too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/HumanParams.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"

namespace {

using game::HumanParams;
using game::ParentHints;
using game::PossibleBabyData;

TEST(PossibleBabyData, SizeCountsNonEmptySetsAndSingleValueRhAndFreckles) {
  // The size is a count of traits, not of values: eyes, hair, skin and blood type add 1 each when
  // their set is not empty, while Rh and freckles add 1 only when exactly one value is left.
  struct Case {
    const char* what;
    PossibleBabyData data;
    int size;
  };
  // Starts from an empty record and lets the caller fill in only the sets that matter, so every
  // set not named in a case stays empty.
  auto with = [](auto fill) {
    PossibleBabyData data;
    fill(data);
    return data;
  };
  const Case cases[] = {
      {"all empty", PossibleBabyData{}, 0},
      {"two eye colours count once",
       with([](PossibleBabyData& d) {
         d.correct_eyes = {HumanParams::EyeColor::BLUE, HumanParams::EyeColor::GREEN};
       }),
       1},
      {"everything single-valued", with([](PossibleBabyData& d) {
         d.correct_eyes = {HumanParams::EyeColor::BROWN};
         // Two hair colours still add only 1. Eyes, hair, skin and blood type make 4, and the
         // single Rh and the single freckles value bring it to 6.
         d.correct_hairs = {HumanParams::HairColor::RED, HumanParams::HairColor::BLACK};
         d.correct_skins = {HumanParams::SkinColor::DARK};
         d.correct_blood_types = {HumanParams::BloodType::AB};
         d.correct_blood_rhs = {false};
         d.correct_freckles = {true};
       }),
       6},
      {"open Rh and freckles do not count", with([](PossibleBabyData& d) {
         d.correct_skins = {HumanParams::SkinColor::FAIR};
         // Both possible values say nothing about the baby, so Rh and freckles add 0 and only the
         // skin is counted.
         d.correct_blood_rhs = {true, false};
         d.correct_freckles = {false, true};
       }),
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.data.get_size(), c.size) << c.what;
  }
}

TEST(PossibleBabyData, RhAndFrecklesAreReliableOnlyWithExactlyOneValue) {
  PossibleBabyData data;
  // An empty set is as unreliable as a full one: no value is known at all.
  EXPECT_FALSE(data.is_rh_reliable());
  EXPECT_FALSE(data.is_freckles_reliable());
  data.correct_blood_rhs = {true};
  data.correct_freckles = {false};
  EXPECT_TRUE(data.is_rh_reliable());
  EXPECT_TRUE(data.is_freckles_reliable());
  EXPECT_EQ(data.get_size(), 2);
  // With the second value added the size drops from 2 back to 0, so the count follows the present
  // contents of the sets.
  data.correct_blood_rhs = {true, false};
  data.correct_freckles = {true, false};
  EXPECT_FALSE(data.is_rh_reliable());
  EXPECT_FALSE(data.is_freckles_reliable());
  EXPECT_EQ(data.get_size(), 0);
}

TEST(Records, DefaultsAndFactories) {
  const ParentHints hints;
  EXPECT_EQ(hints.favorite_color_hint, ParentHints::FavoriteColor::NONE);
  EXPECT_EQ(hints.gender_hint, ParentHints::GenderHint::NONE);

  const game::HumanData person;
  EXPECT_TRUE(person.name.empty());
  EXPECT_EQ(person.height, 0);
  EXPECT_EQ(person.weight, 0.0);
  EXPECT_EQ(person.gender, HumanParams::Gender::FEMALE);
  // A default person has no blood record, so code that reads it must expect null.
  EXPECT_EQ(person.blood, nullptr);

  // Each default baby gets a person of its own.
  const game::BabyData first;
  const game::BabyData second;
  ASSERT_NE(first.data, nullptr);
  // Were the pointer shared, a change to one baby's person would show up in the other.
  EXPECT_NE(first.data, second.data);

  auto baby = game::BabyData::create(std::make_shared<game::HumanData>(), true,
                                     ParentHints::FavoriteColor::PINK);
  EXPECT_EQ(baby->clothes_color, ParentHints::FavoriteColor::PINK);
  // The factory leaves possible_baby_data null, so it has to be checked or set before use.
  EXPECT_EQ(baby->possible_baby_data, nullptr);
  EXPECT_EQ(baby->order_task, game::OrderTaskData::State::NONE);
  EXPECT_TRUE(baby->is_correct);
}

TEST(Records, TutorialLetterIsANewGovernmentLetterEachTime) {
  auto letter = game::LetterData::tutorial_letter();
  EXPECT_EQ(letter->type, game::LetterData::Type::GOVERNMENT);
  EXPECT_EQ(letter->title, "str_letter_tutorial_title");
  EXPECT_EQ(letter->description, "str_letter_tutorial_description");
  EXPECT_EQ(letter->positive, "str_letter_tutorial_positive");
  EXPECT_EQ(letter->negative, "str_letter_tutorial_negative");
  EXPECT_EQ(letter->postscript, "str_letter_tutorial_sign");
  // The change is made to the returned letter and a second one is asked for: a shared instance
  // would hand out "str_changed" here.
  letter->title = "str_changed";
  EXPECT_EQ(game::LetterData::tutorial_letter()->title, "str_letter_tutorial_title");
}

// These numbers leave the program (the save game stores order-task states, endless mode does
// arithmetic on difficulties), and the two gender enumerations must never be mixed up by number.
TEST(Records, NumbersThatOtherCodeReliesOn) {
  using State = game::OrderTaskData::State;
  // A new state may only take an unused number; renumbering these would change the meaning of
  // states already saved.
  EXPECT_EQ(static_cast<int>(State::NONE), 0);
  EXPECT_EQ(static_cast<int>(State::COMPLETED), 1);
  EXPECT_EQ(static_cast<int>(State::FAILED), 2);
  using Difficulty = game::DayData::Difficulty;
  EXPECT_EQ(static_cast<int>(Difficulty::NOVICE), 0);
  EXPECT_EQ(static_cast<int>(Difficulty::EXPERT), 4);
  EXPECT_LT(Difficulty::EASY, Difficulty::NORMAL);
  // FEMALE is 1 as a hint and 0 as a gender, so a cast from one enumeration to the other gives the
  // wrong answer.
  EXPECT_EQ(static_cast<int>(ParentHints::GenderHint::FEMALE), 1);
  EXPECT_EQ(static_cast<int>(HumanParams::Gender::FEMALE), 0);
  EXPECT_EQ(static_cast<int>(game::BabyMatchData::MatchParams::FRECKLES), 7);
}

TEST(HumanParams, NamePoolsHoldFifteenDistinctKeysEach) {
  struct Pool {
    // The length is part of the array type, so a pool of another size would not compile here. What
    // is left to check at run time is that no key is repeated.
    const std::array<std::string_view, 15>& names;
    std::string_view prefix;
  };
  const Pool pools[] = {{HumanParams::NAMES_FEMALE, "str_name_female_"},
                        {HumanParams::NAMES_MALE, "str_name_male_"},
                        {HumanParams::NAMES_UNISEX, "str_name_unisex_"}};
  for (const Pool& pool : pools) {
    // A repeated key would collapse in the set and leave fewer than 15.
    const std::set<std::string_view> distinct(pool.names.begin(), pool.names.end());
    EXPECT_EQ(distinct.size(), 15u) << pool.prefix;
    for (std::string_view name : pool.names) {
      EXPECT_EQ(name.substr(0, pool.prefix.size()), pool.prefix) << name;
    }
  }
}

TEST(HumanParams, BloodTypeNames) {
  EXPECT_EQ(HumanParams::blood_type_name(HumanParams::BloodType::A), "A");
  EXPECT_EQ(HumanParams::blood_type_name(HumanParams::BloodType::B), "B");
  EXPECT_EQ(HumanParams::blood_type_name(HumanParams::BloodType::AB), "AB");
  EXPECT_EQ(HumanParams::blood_type_name(HumanParams::BloodType::O), "O");
}

}  // namespace
