/*
 * Draws colours, parents and whole baby matches many times and compares how often each outcome
 * came up with its expected share. Each test seeds the sources it uses, so its counts do not
 * depend on the tests run before it. A conditional share, such as freckles on red hair, is taken
 * of the draws that met the condition, not of all draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "MatchChecks.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "game/common/procedural_gen/ParentDataGenerator.hpp"

// One check per family of random draws, on seeded sources, with wide tolerances.
namespace {

using game::HumanParams;
using Gender = HumanParams::Gender;

// For a share of 0.5 this many draws give a standard error of about 0.0016; fewer draws would need
// wider tolerances.
constexpr int DRAWS = 100000;

// The parent generator and the common one draw from the same source. Members are initialised in
// the order they are declared, so rng must stay before common, and both before parents. The global
// source gets a different seed, 100 higher.
struct Seeded {
  explicit Seeded(std::uint64_t seed)
      : rng(std::make_shared<eng::Rng>(seed)),
        common(std::make_shared<game::CommonParamsGenerator>(rng)),
        parents(rng, common) {
    eng::GlobalRandom::seed_for_tests(seed + 100);
  }
  std::shared_ptr<eng::Rng> rng;
  std::shared_ptr<game::CommonParamsGenerator> common;
  game::ParentDataGenerator parents;
};

TEST(Distributions, WeightedColours) {
  Seeded s(1);
  std::array<int, 3> eyes{};
  std::array<int, 4> hair{};
  for (int k = 0; k < DRAWS; ++k) {
    // The colour's enum value is the index, so the weights below must stand in enum order.
    ++eyes[static_cast<std::size_t>(s.common->generate_random_eye_color())];
    ++hair[static_cast<std::size_t>(s.common->generate_random_hair_color())];
  }
  const double eye_weights[] = {0.5, 0.3, 0.2};
  const double hair_weights[] = {0.3, 0.3, 0.2, 0.2};
  for (std::size_t c = 0; c < eyes.size(); ++c) {
    test::expect_frequency(eyes[c], DRAWS, eye_weights[c], "eye colour " + std::to_string(c));
  }
  for (std::size_t c = 0; c < hair.size(); ++c) {
    test::expect_frequency(hair[c], DRAWS, hair_weights[c], "hair colour " + std::to_string(c));
  }
}

// Mean, standard deviation and the Laplace shape: half of all draws lie within b ln 2 of the mean
// (a normal spread of the same deviation would put only 38% there).
TEST(Distributions, LaplaceDraw) {
  eng::Rng rng(2);
  double sum = 0.0;
  double squares = 0.0;
  int near_mean = 0;
  // A Laplace deviation is b times the root of 2, so a deviation of 5 gives b of about 3.54, and
  // half the draws should lie within about 2.45 of 165.
  const double b = 5.0 / std::sqrt(2.0);
  for (int k = 0; k < DRAWS; ++k) {
    const double x = game::CommonUtils::laplace_distribution_randf(165.0, 5.0, &rng);
    sum += x;
    squares += (x - 165.0) * (x - 165.0);
    near_mean += std::abs(x - 165.0) <= b * std::log(2.0) ? 1 : 0;
  }
  EXPECT_NEAR(sum / DRAWS, 165.0, 0.15);
  EXPECT_NEAR(std::sqrt(squares / DRAWS), 5.0, 0.15);
  test::expect_frequency(near_mean, DRAWS, 0.5, "within b ln 2");
}

TEST(Distributions, ParentsCoinFlipsFrecklesAndUniformPicks) {
  Seeded s(3);
  int positive = 0;
  int red = 0;
  int freckled_red = 0;
  int freckled_other = 0;
  int unisex = 0;
  std::array<int, 3> skins{};
  std::array<int, 4> types{};
  std::map<std::string, int> female_names;
  for (int k = 0; k < DRAWS; ++k) {
    const auto parent = s.parents.generate_parent(Gender::FEMALE);
    positive += parent->blood->rh ? 1 : 0;
    ++skins[static_cast<std::size_t>(parent->skin_color)];
    ++types[static_cast<std::size_t>(parent->blood->type)];
    if (parent->hair_color == HumanParams::HairColor::RED) {
      ++red;
      freckled_red += parent->has_freckles ? 1 : 0;
    } else {
      freckled_other += parent->has_freckles ? 1 : 0;
    }
    if (parent->name.rfind("str_name_unisex_", 0) == 0) {
      ++unisex;
    } else {
      ++female_names[parent->name];
    }
  }
  test::expect_frequency(positive, DRAWS, 0.5, "Rh positive");
  test::expect_frequency(freckled_red, red, 5.0 / 6.0, "freckles on red hair");
  test::expect_frequency(freckled_other, DRAWS - red, 0.5, "freckles on other hair");
  test::expect_frequency(unisex, DRAWS, 1.0 / 3.0, "unisex names");
  // The map holds just the names that came up, so without this check a name never drawn would go
  // unnoticed below.
  ASSERT_EQ(female_names.size(), HumanParams::NAMES_FEMALE.size());
  for (const auto& [name, count] : female_names) {
    // About a third of the names are unisex, which leaves some 66,667 draws, or 4,444 for each of
    // 15 names.
    test::expect_frequency(count, DRAWS - unisex, 1.0 / 15.0, name);
  }
  for (std::size_t c = 0; c < skins.size(); ++c) {
    test::expect_frequency(skins[c], DRAWS, 1.0 / 3.0, "skin " + std::to_string(c));
  }
  for (std::size_t t = 0; t < types.size(); ++t) {
    test::expect_frequency(types[t], DRAWS, 0.25, "blood type " + std::to_string(t));
  }
}

// Without a gender hint the babies' genders are even, for the correct baby and the decoys alike.
TEST(Distributions, BabyGendersWithoutAHint) {
  eng::GlobalRandom::seed_for_tests(4);
  auto generator =
      game::BabyMatchDataGenerator::with_source_for_tests(std::make_shared<eng::Rng>(4));
  constexpr int MATCHES = 20000;
  int correct_girls = 0;
  int decoy_girls = 0;
  int decoys = 0;
  int matches = 0;
  for (int k = 0; k < MATCHES; ++k) {
    const auto match = generator.generate_baby_match(game::DayData::Difficulty::EXPERT);
    if (match->parent_hints->gender_hint != game::ParentHints::GenderHint::NONE) {
      continue;
    }
    ++matches;
    for (const auto& baby : match->babies_data) {
      const bool girl = baby->data->gender == Gender::FEMALE;
      if (baby->is_correct) {
        correct_girls += girl ? 1 : 0;
      } else {
        ++decoys;
        decoy_girls += girl ? 1 : 0;
      }
    }
  }
  // Dividing by the matches relies on one correct baby in each; the decoys are counted one by one
  // instead.
  test::expect_frequency(correct_girls, matches, 0.5, "correct girls");
  test::expect_frequency(decoy_girls, decoys, 0.5, "decoy girls");
}

}  // namespace
