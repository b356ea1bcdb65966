/*
 * Pins down the random helpers and the parent generator built on them, mostly by scripting each
 * draw and checking the exact result. Draws come from two sources, the one handed to a generator
 * and a shared global one, and a test scripts each source it expects to be used. Entries are
 * consumed in order, so a script also fixes the sequence of draws, and used_up confirms that none
 * was left over. Tests with real seeded sources cover what scripts cannot: frequencies, and ranges
 * over many parents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptedRng.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "game/common/procedural_gen/ParentDataGenerator.hpp"

namespace {

using game::CommonUtils;
using game::HumanParams;
using test::coin;
using test::f;
using test::i;
using test::roll;
using EyeColor = HumanParams::EyeColor;
using HairColor = HumanParams::HairColor;
using Gender = HumanParams::Gender;

TEST(CommonUtils, RoundfTakesHalvesAwayFromZero) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  // 3.125 is exact in binary and so a true tie, which goes to 3.13, and to -3.13 when negative.
  // 3.2575 is 325.75 hundredths and goes up to 326.
  const Case cases[] = {
      {3.125, 2, 3.13}, {-3.125, 2, -3.13}, {3.2575, 2, 3.26}, {3.1999999999999997, 2, 3.2},
      {49.5, 0, 50.0},  {-49.5, 0, -50.0},  {73.5, 2, 73.5},   {0.004, 2, 0.0},
  };
  for (const Case& c : cases) {
    // The comparison is exact, so the result must be the same double as the literal, with no
    // residue from scaling.
    EXPECT_EQ(CommonUtils::roundf(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
  }
  EXPECT_EQ(CommonUtils::roundf(2.345), 2.35);  // two digits when left out
}

// A roll is strictly below a running sum to pick that key; a roll equal to the total is the last key.
TEST(CommonUtils, WeightedChoiceThresholds) {
  struct Case {
    double roll;
    EyeColor eyes;
  };
  // The running sums are 0.5, 0.8 and 1.0. A roll of 0.5 is not below the first sum, so it goes on
  // to BLUE, and 1.0 is below none and ends at GREEN.
  const Case eye_cases[] = {{0.0, EyeColor::BROWN},  {0.4999, EyeColor::BROWN},
                            {0.5, EyeColor::BLUE},   {0.7999, EyeColor::BLUE},
                            {0.8, EyeColor::GREEN},  {1.0, EyeColor::GREEN}};
  for (const Case& c : eye_cases) {
    auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{roll(c.roll)});
    game::CommonParamsGenerator generator(rng);
    EXPECT_EQ(generator.generate_random_eye_color(), c.eyes) << "roll " << c.roll;
    EXPECT_TRUE(rng->used_up());
  }
  struct HairCase {
    double roll;
    HairColor hair;
  };
  // Here the sums are 0.3, 0.6, 0.8 and 1.0, with a roll just under and exactly on each inner
  // boundary.
  const HairCase hair_cases[] = {{0.2999, HairColor::BLACK}, {0.3, HairColor::BROWN},
                                 {0.5999, HairColor::BROWN}, {0.6, HairColor::BLONDE},
                                 {0.7999, HairColor::BLONDE}, {0.8, HairColor::RED},
                                 {1.0, HairColor::RED}};
  for (const HairCase& c : hair_cases) {
    auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{roll(c.roll)});
    game::CommonParamsGenerator generator(rng);
    EXPECT_EQ(generator.generate_random_hair_color(), c.hair) << "roll " << c.roll;
  }
}

TEST(CommonUtils, WeightedChoiceSkipsZeroWeightsAndRollsOverTheWholeTotal) {
  const std::vector<std::pair<char, double>> weights{{'a', 2.0}, {'b', 0.0}, {'c', 1.0}};
  // The sums are 2, 2 and 3. A roll of 2.0 is below neither of the first two, so it passes over
  // the weightless 'b' to 'c', and 3.0 equals the total and takes the last key.
  const std::pair<double, char> cases[] = {{1.999, 'a'}, {2.0, 'c'}, {3.0, 'c'}};
  for (const auto& [value, key] : cases) {
    test::ScriptedRng rng{roll(value)};
    EXPECT_EQ(CommonUtils::weighted_random_choice(weights, &rng), key) << value;
  }
  // The real roll spans [0, total]: both outer keys come up, the weightless one never does.
  eng::Rng rng(11);
  int a = 0;
  int c = 0;
  for (int k = 0; k < 3000; ++k) {
    const char key = CommonUtils::weighted_random_choice(weights, &rng);
    // Has to come before the tally, which counts anything other than 'a' as 'c'.
    ASSERT_NE(key, 'b');
    (key == 'a' ? a : c) += 1;
  }
  // Two thirds of 3000 picks are 2000 with a standard deviation of about 26, so a margin of 150 is
  // nearly six deviations.
  EXPECT_NEAR(a, 2000, 150);
  EXPECT_NEAR(c, 1000, 150);
  // A null source is accepted too, and must still respect the weights.
  EXPECT_NE(CommonUtils::weighted_random_choice(weights, nullptr), 'b');
}

// The helper turns one uniform draw into a Laplace value: 0.5 lands exactly on the mean, and draws
// towards 0 or 1 run out into the tails.
TEST(CommonUtils, LaplaceDrawAtTheCentreAndAtTheLowerEdge) {
  test::ScriptedRng centre{f(0.5)};
  EXPECT_EQ(CommonUtils::laplace_distribution_randf(165.0, 5.0, &centre), 165.0);
  test::ScriptedRng edge{f(0.0)};
  // A draw of exactly 0 has no finite counterpart. Callers that need a usable number have to
  // clamp, as the height and weight tests below expect.
  EXPECT_EQ(CommonUtils::laplace_distribution_randf(165.0, 5.0, &edge),
            -std::numeric_limits<double>::infinity());
  // Just inside the edges the draw is finite, on the matching side of the mean.
  test::ScriptedRng near{f(1e-12), f(std::nextafter(1.0, 0.0))};
  // Low and high are drawn in separate statements because the script must hand out the small value
  // first. With mean 0 and scale 1 they come to about -27 and 36.
  const double low = CommonUtils::laplace_distribution_randf(0.0, 1.0, &near);
  const double high = CommonUtils::laplace_distribution_randf(0.0, 1.0, &near);
  EXPECT_TRUE(std::isfinite(low) && low < -10.0) << low;
  EXPECT_TRUE(std::isfinite(high) && high > 10.0) << high;
  EXPECT_TRUE(std::isfinite(CommonUtils::laplace_distribution_randf(0.0, 1.0, nullptr)));
}

TEST(CommonUtils, CoinFlipIsTrueBelowOneHalf) {
  test::ScriptedRng rng{f(0.0), f(0.4999999), f(0.5), f(0.99)};
  EXPECT_TRUE(CommonUtils::randb(&rng));
  EXPECT_TRUE(CommonUtils::randb(&rng));
  EXPECT_FALSE(CommonUtils::randb(&rng));
  EXPECT_FALSE(CommonUtils::randb(&rng));
  // Called without a source, randb draws from the global one, which the spent script confirms.
  test::ScriptedGlobalRandom global{f(0.3)};
  EXPECT_TRUE(CommonUtils::randb());
  EXPECT_TRUE(global.rng().used_up());
}

// One script serves six calls, one draw each, so the calls must stay in this order: three heights,
// then three weights.
TEST(CommonParamsGenerator, ClampedHeightsAndWeightsAtTheEdges) {
  auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{
      f(0.0), f(std::nextafter(1.0, 0.0)), f(0.5), f(0.0), f(0.5), f(0.5)});
  game::CommonParamsGenerator generator(rng);
  // The draw of 0.0 gives minus infinity, which the clamp turns into the lowest height. The next
  // draw, just under 1, overshoots the other end.
  EXPECT_EQ(generator.generate_parent_height(Gender::FEMALE), HumanParams::HEIGHT_MIN);
  EXPECT_EQ(generator.generate_parent_height(Gender::MALE), HumanParams::HEIGHT_MAX);
  EXPECT_EQ(generator.generate_parent_height(Gender::MALE), 175);
  // An infinitely low body-mass index must still end at the lowest weight, even for someone 200 cm
  // tall.
  EXPECT_EQ(generator.generate_parent_weight(Gender::MALE, 200), HumanParams::WEIGHT_MIN);
  // Index 22.0 at 150 cm is 49.5 kg, below the lowest weight.
  EXPECT_EQ(generator.generate_parent_weight(Gender::FEMALE, 150), 50.0);
  // The mean index for men is 24.0, and 24.0 x 1.75^2 = 73.5, which is in range and stays
  // unclamped.
  EXPECT_EQ(generator.generate_parent_weight(Gender::MALE, 175), 73.5);
  EXPECT_TRUE(rng->used_up());
}

TEST(CommonParamsGenerator, FrecklesRule) {
  struct Case {
    HairColor hair;
    int freckled_parents;
    bool open;  // decided by a coin flip, both values possible
    bool fixed_value;
  };
  // Two freckled parents always pass freckles on, and one is enough with red hair. One parent with
  // other hair, or red hair alone, leaves it to the coin, and with neither there are none.
  const Case cases[] = {
      {HairColor::BLACK, 2, false, true}, {HairColor::RED, 2, false, true},
      {HairColor::RED, 1, false, true},   {HairColor::BLONDE, 1, true, false},
      {HairColor::RED, 0, true, false},   {HairColor::BLACK, 0, false, false},
  };
  for (const Case& c : cases) {
    for (bool flip : {true, false}) {
      auto rng = std::make_shared<test::ScriptedRng>();
      // Only open rows get a coin in the script. The fixed rows run on an empty one, since their
      // outcome needs no draw.
      if (c.open) {
        rng->then(coin(flip));
      }
      game::CommonParamsGenerator generator(rng);
      const auto freckles = generator.calculate_freckles(c.hair, c.freckled_parents);
      const std::string what = "hair " + std::to_string(static_cast<int>(c.hair)) + ", " +
                               std::to_string(c.freckled_parents) + " freckled parents";
      EXPECT_TRUE(rng->used_up()) << what;
      if (c.open) {
        EXPECT_EQ(freckles.actual, flip) << what;
        // An open case must report both values as possible, whichever way the coin fell. The outer
        // parentheses keep the macro from splitting its arguments at the comma inside the braces.
        EXPECT_EQ(freckles.possible, (std::vector<bool>{true, false})) << what;
      } else {
        EXPECT_EQ(freckles.actual, c.fixed_value) << what;
        EXPECT_EQ(freckles.possible, std::vector<bool>{c.fixed_value}) << what;
      }
    }
  }
}

TEST(CommonParamsGenerator, NameRollPicksThePool) {
  struct Case {
    std::int64_t pool_roll;
    Gender gender;
    std::string_view expected;
  };
  // A roll of 1 selects the unisex pool for either gender, while 2 and 3 both select the gender's
  // own, so unisex names have a third of the rolls.
  const Case cases[] = {
      {1, Gender::FEMALE, HumanParams::NAMES_UNISEX[4]},
      {1, Gender::MALE, HumanParams::NAMES_UNISEX[4]},
      {2, Gender::FEMALE, HumanParams::NAMES_FEMALE[4]},
      {3, Gender::MALE, HumanParams::NAMES_MALE[4]},
  };
  for (const Case& c : cases) {
    auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{i(c.pool_roll)});
    // The pool is chosen on the generator's source but the name within it on the global one, so
    // each needs its own script.
    test::ScriptedGlobalRandom global{i(4)};
    game::CommonParamsGenerator generator(rng);
    EXPECT_EQ(generator.generate_name(c.gender), c.expected);
    EXPECT_TRUE(rng->used_up());
    EXPECT_TRUE(global.rng().used_up());
  }
}

// Every draw of a parent, on both sources, in the order they are taken.
TEST(ParentDataGenerator, DrawsInOrder) {
  auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{
      i(2),        // name from the gender's pool
      roll(0.85),  // hair: RED
      f(0.5),      // height: the mean, 175
      f(0.5),      // body-mass index: the mean, 24.0
      roll(0.6),   // eyes: BLUE
      coin(false), // Rh negative
      i(0),        // no freckled parents
      coin(true),  // red hair without freckled parents: freckles by a coin flip
  });
  test::ScriptedGlobalRandom global{i(7), i(2), i(3)};  // name key, skin DARK, blood O
  // The helper shares the parent generator's source, so the draws of both interleave in the single
  // script above.
  auto common = std::make_shared<game::CommonParamsGenerator>(rng);
  game::ParentDataGenerator generator(rng, common);
  auto father = generator.generate_parent(Gender::MALE);
  EXPECT_EQ(father->name, HumanParams::NAMES_MALE[7]);
  EXPECT_EQ(father->gender, Gender::MALE);
  EXPECT_EQ(father->hair_color, HairColor::RED);
  EXPECT_EQ(father->height, 175);
  // Follows from the two mean draws: 24.0 x 1.75^2 = 73.5.
  EXPECT_EQ(father->weight, 73.5);
  EXPECT_EQ(father->eye_color, EyeColor::BLUE);
  EXPECT_EQ(father->skin_color, HumanParams::SkinColor::DARK);
  ASSERT_NE(father->blood, nullptr);
  EXPECT_EQ(father->blood->type, HumanParams::BloodType::O);
  EXPECT_FALSE(father->blood->rh);
  EXPECT_TRUE(father->has_freckles);
  EXPECT_TRUE(rng->used_up());
  EXPECT_TRUE(global.rng().used_up());
}

TEST(ParentDataGenerator, GivenNameDrawsNoName) {
  // Compared with the test above, the pool roll is gone here and the name key is gone from the
  // global script. There is no closing coin either, because two freckled parents settle the
  // matter.
  auto rng = std::make_shared<test::ScriptedRng>(std::initializer_list{
      roll(0.1), f(0.5), f(0.5), roll(0.1), coin(true), i(2)});
  test::ScriptedGlobalRandom global{i(0), i(0)};  // skin, blood type
  game::ParentDataGenerator generator(rng, std::make_shared<game::CommonParamsGenerator>(rng));
  auto mother = generator.generate_parent(Gender::FEMALE, "str_name_female_mei");
  EXPECT_EQ(mother->name, "str_name_female_mei");
  EXPECT_EQ(mother->height, 165);
  // 59.895 lies halfway between two hundredths, and the tolerance accepts 59.89 as well as 59.90.
  EXPECT_NEAR(mother->weight, 59.895, 0.0051);  // 22.0 x 1.65^2, rounded to two decimals
  EXPECT_TRUE(mother->has_freckles);
  EXPECT_TRUE(rng->used_up());
  EXPECT_TRUE(global.rng().used_up());
}

TEST(ParentDataGenerator, BodiesStayInRange) {
  // Both sources need a seed for a repeatable run, because names, skin and blood types come from
  // the global one.
  eng::GlobalRandom::seed_for_tests(21);
  auto rng = std::make_shared<eng::Rng>(21);
  game::ParentDataGenerator generator(rng, std::make_shared<game::CommonParamsGenerator>(rng));
  for (int k = 0; k < 20000; ++k) {
    auto parent = generator.generate_parent(k % 2 == 0 ? Gender::FEMALE : Gender::MALE);
    ASSERT_GE(parent->height, HumanParams::HEIGHT_MIN);
    ASSERT_LE(parent->height, HumanParams::HEIGHT_MAX);
    ASSERT_GE(parent->weight, HumanParams::WEIGHT_MIN);
    ASSERT_LE(parent->weight, HumanParams::WEIGHT_MAX);
    // A weight with two decimals gives a whole number when multiplied by 100, as 73.5 gives 7350.
    // The small tolerance allows for decimals that binary cannot hold exactly.
    ASSERT_NEAR(parent->weight * 100.0, std::round(parent->weight * 100.0), 1e-6) << parent->weight;
    ASSERT_FALSE(parent->name.empty());
    ASSERT_NE(parent->blood, nullptr);
  }
}

}  // namespace
