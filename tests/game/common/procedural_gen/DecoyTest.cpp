#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MatchChecks.hpp"
#include "support/ScriptedRng.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "game/common/procedural_gen/RandomBabyDataMatcher.hpp"

namespace {

using game::HumanParams;
using game::ParentHints;
using game::PossibleBabyData;
using test::coin;
using test::f;
using test::i;
using test::roll;
using BloodType = HumanParams::BloodType;
using EyeColor = HumanParams::EyeColor;
using Gender = HumanParams::Gender;
using HairColor = HumanParams::HairColor;
using SkinColor = HumanParams::SkinColor;

template <class Source>
game::RandomBabyDataMatcher matcher_on(const std::shared_ptr<Source>& rng) {
  return game::RandomBabyDataMatcher(rng, std::make_shared<game::CommonParamsGenerator>(rng));
}

PossibleBabyData sets(std::vector<EyeColor> eyes, std::vector<HairColor> hairs,
                      std::vector<SkinColor> skins, std::vector<BloodType> types,
                      std::vector<bool> rhs, std::vector<bool> freckles) {
  PossibleBabyData possible;
  possible.correct_eyes = std::move(eyes);
  possible.correct_hairs = std::move(hairs);
  possible.correct_skins = std::move(skins);
  possible.correct_blood_types = std::move(types);
  possible.correct_blood_rhs = std::move(rhs);
  possible.correct_freckles = std::move(freckles);
  return possible;
}

// The shuffle draws randi_range(0, k) for k = 5 down to 1; drawing k each time keeps the checks in
// their listed order: eyes, hair, skin, blood type, Rh, freckles.
constexpr std::int64_t KEEP = -1;
std::vector<test::ScriptedRng::Draw> shuffle_draws(std::vector<std::int64_t> picks) {
  std::vector<test::ScriptedRng::Draw> draws;
  std::int64_t k = 5;
  for (std::int64_t pick : picks) {
    draws.push_back(i(pick == KEEP ? k : pick));
    --k;
  }
  return draws;
}

// With N counted traits a decoy keeps at most N - 2 consistent ones (none for N of 1 or 2), and the
// shuffle lets it reach that many. Sets are wide so that many traits are drawn consistent.
TEST(DecoyMatcher, MostConsistentTraitsByCount) {
  const std::vector<EyeColor> eyes{EyeColor::BROWN, EyeColor::BLUE};
  const std::vector<HairColor> hairs{HairColor::BLACK, HairColor::BROWN};
  const std::vector<SkinColor> skins{SkinColor::FAIR, SkinColor::MEDIUM};
  const std::vector<BloodType> types{BloodType::A};
  struct Case {
    const char* what;
    PossibleBabyData possible;
    int size;
    int most_kept;
  };
  const Case cases[] = {
      {"eyes", sets(eyes, {}, {}, {}, {}, {}), 1, 0},
      {"Rh only", sets({}, {}, {}, {}, {true}, {}), 1, 0},
      {"freckles only", sets({}, {}, {}, {}, {}, {false}), 1, 0},
      {"eyes, hair", sets(eyes, hairs, {}, {}, {}, {}), 2, 0},
      {"Rh, freckles", sets({}, {}, {}, {}, {false}, {true}), 2, 0},
      {"colours", sets(eyes, hairs, skins, {}, {}, {}), 3, 1},
      {"colours, open Rh and freckles", sets(eyes, hairs, skins, {}, {true, false}, {false, true}),
       3, 1},
      {"eyes, Rh, freckles", sets(eyes, {}, {}, {}, {true}, {false}), 3, 1},
      {"colours, blood type", sets(eyes, hairs, skins, types, {}, {}), 4, 2},
      {"colours, blood", sets(eyes, hairs, skins, types, {true}, {}), 5, 3},
      {"everything", sets(eyes, hairs, skins, types, {true}, {false}), 6, 4},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.possible.get_size(), c.size) << c.what;
    eng::GlobalRandom::seed_for_tests(static_cast<std::uint64_t>(c.size) * 31 + 7);
    auto matcher = matcher_on(std::make_shared<eng::Rng>(c.size));
    int most = 0;
    for (int k = 0; k < 20000; ++k) {
      auto decoy = matcher.generate(c.possible);
      const int kept = test::consistent_traits(*decoy, c.possible);
      ASSERT_LE(kept, c.most_kept) << c.what;
      most = std::max(most, kept);
      EXPECT_TRUE(decoy->name.empty() && decoy->height == 0 && decoy->weight == 0.0 &&
                  decoy->gender == Gender::FEMALE)
          << "left for the caller";
    }
    EXPECT_EQ(most, c.most_kept) << c.what;
  }
}

// Rh and freckles are inverted only while they are consistent. Inverting an Rh or freckles value
// that was drawn inconsistent would hand the decoy a consistent trait beyond its share.
TEST(DecoyMatcher, RhAndFrecklesInvertOnlyAConsistentValue) {
  const auto possible = sets({EyeColor::BROWN}, {}, {}, {}, {true}, {false});  // N = 3, limit 2
  {
    // Drawn: brown eyes (consistent), Rh negative (not), no freckles (consistent). Freckles are
    // checked before Rh: the second consistent trait, so inverted; Rh then stays negative.
    auto rng = std::make_shared<test::ScriptedRng>(
        std::initializer_list{roll(0.1), roll(0.1), coin(false), i(0)});
    test::ScriptedGlobalRandom global{i(0), i(0), i(4), i(4), i(3), i(2), i(1)};
    auto decoy = matcher_on(rng).generate(possible);
    EXPECT_TRUE(rng->used_up() && global.rng().used_up());
    EXPECT_EQ(decoy->eye_color, EyeColor::BROWN);
    EXPECT_TRUE(decoy->has_freckles);
    EXPECT_FALSE(decoy->blood->rh);
    EXPECT_EQ(test::consistent_traits(*decoy, possible), 1);
  }
  {
    // Drawn: brown eyes, Rh positive (consistent), freckles on red hair (not). Rh comes second and
    // is inverted; the freckles then stay.
    auto rng = std::make_shared<test::ScriptedRng>(
        std::initializer_list{roll(0.1), roll(0.9), coin(true), i(0), coin(true)});
    auto draws = shuffle_draws({KEEP, KEEP, KEEP, KEEP, KEEP});
    test::ScriptedGlobalRandom global{i(0), i(0)};
    for (const auto& draw : draws) {
      global.rng().then(draw);
    }
    auto decoy = matcher_on(rng).generate(possible);
    EXPECT_TRUE(rng->used_up() && global.rng().used_up());
    EXPECT_EQ(decoy->hair_color, HairColor::RED);
    EXPECT_FALSE(decoy->blood->rh);
    EXPECT_TRUE(decoy->has_freckles);
    EXPECT_EQ(test::consistent_traits(*decoy, possible), 1);
  }
}

// At NOVICE strength (eye, hair, skin counted) a decoy drawn consistent in all three keeps the one
// checked first; the other two are re-drawn out of their sets, and a re-draw still inside a set
// draws again.
TEST(DecoyMatcher, ConsistentTraitsMetFirstAreKept) {
  const auto possible = sets({EyeColor::BROWN}, {HairColor::BLACK}, {SkinColor::FAIR}, {}, {}, {});
  struct Case {
    const char* order;
    std::vector<std::int64_t> shuffle;
    std::vector<std::int64_t> redraws;
    EyeColor eyes;
    HairColor hair;
    SkinColor skin;
  };
  const Case cases[] = {
      // Eyes first: hair re-drawn BLACK (still in) then BLONDE, skin re-drawn MEDIUM.
      {"eyes, hair, skin", {KEEP, KEEP, KEEP, KEEP, KEEP}, {0, 2, 1},
       EyeColor::BROWN, HairColor::BLONDE, SkinColor::MEDIUM},
      // Skin swapped to the front: hair re-drawn RED, eyes re-drawn BROWN (still in) then GREEN.
      {"skin, hair, eyes", {KEEP, KEEP, KEEP, 0, KEEP}, {3, 0, 2},
       EyeColor::GREEN, HairColor::RED, SkinColor::FAIR},
  };
  for (const Case& c : cases) {
    auto rng = std::make_shared<test::ScriptedRng>(
        std::initializer_list{roll(0.1), roll(0.1), coin(true), i(0)});
    test::ScriptedGlobalRandom global{i(0), i(0)};  // skin FAIR, blood type A
    for (const auto& draw : shuffle_draws(c.shuffle)) {
      global.rng().then(draw);
    }
    for (std::int64_t redraw : c.redraws) {
      global.rng().then(i(redraw));
    }
    auto decoy = matcher_on(rng).generate(possible);
    EXPECT_TRUE(rng->used_up()) << c.order;
    EXPECT_TRUE(global.rng().used_up()) << c.order;
    EXPECT_EQ(decoy->eye_color, c.eyes) << c.order;
    EXPECT_EQ(decoy->hair_color, c.hair) << c.order;
    EXPECT_EQ(decoy->skin_color, c.skin) << c.order;
  }
}

TEST(DecoyMatcher, RedrawsLeaveTheirSets) {
  eng::GlobalRandom::seed_for_tests(8);
  auto matcher = matcher_on(std::make_shared<eng::Rng>(8));
  const auto blue_green = sets({EyeColor::BLUE, EyeColor::GREEN}, {}, {}, {}, {}, {});
  const auto type_a = sets({}, {}, {}, {BloodType::A}, {}, {});
  std::set<BloodType> other_types;
  for (int k = 0; k < 2000; ++k) {
    EXPECT_EQ(matcher.generate(blue_green)->eye_color, EyeColor::BROWN);
    const BloodType type = matcher.generate(type_a)->blood->type;
    EXPECT_NE(type, BloodType::A);
    other_types.insert(type);
  }
  EXPECT_EQ(other_types.size(), 3u);
}

TEST(DecoyMatcher, OpenRhIsNeitherCountedNorChanged) {
  // Eyes are the one counted trait (limit 0); the drawn positive Rh stays, although both values of
  // the open set are consistent.
  const auto possible = sets({EyeColor::BROWN}, {}, {}, {}, {true, false}, {});
  auto rng = std::make_shared<test::ScriptedRng>(
      std::initializer_list{roll(0.9), roll(0.1), coin(true), i(0)});
  eng::GlobalRandom::seed_for_tests(2);
  auto decoy = matcher_on(rng).generate(possible);
  EXPECT_TRUE(rng->used_up());
  EXPECT_TRUE(decoy->blood->rh);
  EXPECT_EQ(decoy->eye_color, EyeColor::GREEN);
}

TEST(DecoyMatcher, FrecklesStayWithTheHairFirstDrawn) {
  // Red hair without freckled parents, freckled by the flip; the hair is then re-drawn away from RED
  // and the freckles stay.
  const auto possible = sets({}, {HairColor::RED}, {}, {}, {}, {});
  auto rng = std::make_shared<test::ScriptedRng>(
      std::initializer_list{roll(0.1), roll(0.9), coin(false), i(0), coin(true)});
  eng::GlobalRandom::seed_for_tests(3);
  auto decoy = matcher_on(rng).generate(possible);
  EXPECT_TRUE(rng->used_up());
  EXPECT_NE(decoy->hair_color, HairColor::RED);
  EXPECT_TRUE(decoy->has_freckles);
}

// The decoy's build comes from an unrelated couple drawn first; a planted baby draws no name.
TEST(DecoyBaby, DrawsInOrderAndTakesThePlantedName) {
  const auto possible = sets({EyeColor::BLUE}, {}, {}, {}, {}, {});
  auto task = std::make_shared<game::OrderTaskData>("str_name_unisex_ren", Gender::MALE,
                                                    "str_name_female_marta", "str_name_male_sven");
  for (bool planted : {true, false}) {
    auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{
        f(0.5), f(0.5),        // couple's heights: 165 and 175
        f(0.5), f(0.5),        // couple's indexes: 59.89 kg and 73.5 kg, a 3.63 kg boy
        roll(0.1), roll(0.1),  // eyes BROWN (already inconsistent), hair BLACK
        coin(true), i(0)});    // Rh positive, no freckled parents
    if (!planted) {
      rng->then(i(2));  // the decoy's own name, from the gender's pool
    }
    eng::GlobalRandom::seed_for_tests(4);
    game::BabyDataGenerator generator(rng, std::make_shared<game::CommonParamsGenerator>(rng));
    auto baby = generator.generate_random_baby(ParentHints::FavoriteColor::NONE, Gender::MALE,
                                               possible, planted ? task : nullptr);
    EXPECT_TRUE(rng->used_up());
    EXPECT_FALSE(baby->is_correct);
    EXPECT_EQ(baby->possible_baby_data, nullptr);
    EXPECT_EQ(baby->order_task, game::OrderTaskData::State::NONE);
    EXPECT_EQ(baby->clothes_color, ParentHints::FavoriteColor::NONE);
    EXPECT_EQ(baby->data->gender, Gender::MALE);
    EXPECT_EQ(baby->data->height, 53);
    EXPECT_EQ(baby->data->weight, 3.63);
    if (planted) {
      EXPECT_EQ(baby->data->name, "str_name_unisex_ren");
    } else {
      EXPECT_EQ(baby->data->name.rfind("str_name_male_", 0), 0u) << baby->data->name;
    }
  }
}

TEST(DecoyBaby, WearsAnyColourButTheHintedOne) {
  eng::GlobalRandom::seed_for_tests(5);
  auto rng = std::make_shared<eng::Rng>(5);
  game::BabyDataGenerator generator(rng, std::make_shared<game::CommonParamsGenerator>(rng));
  const auto possible = sets({EyeColor::BLUE}, {}, {}, {}, {}, {});
  for (ParentHints::FavoriteColor hint : ParentHints::ACTUAL_FAVORITE_COLORS) {
    std::set<ParentHints::FavoriteColor> worn;
    for (int k = 0; k < 300; ++k) {
      worn.insert(generator.generate_random_baby(hint, Gender::FEMALE, possible, nullptr)->clothes_color);
    }
    EXPECT_EQ(worn.size(), 3u);
    EXPECT_EQ(worn.count(hint), 0u);
    EXPECT_EQ(worn.count(ParentHints::FavoriteColor::NONE), 0u);
  }
}

}  // namespace
