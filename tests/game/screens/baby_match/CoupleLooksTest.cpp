#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/screens/baby_match/CoupleLooks.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"

namespace {

using game::CoupleLooks;
using Difficulty = game::DayData::Difficulty;

std::vector<std::shared_ptr<game::BabyMatchData>> couples(std::uint64_t seed, int count) {
  auto generator = game::BabyMatchDataGenerator::with_source_for_tests(std::make_shared<eng::Rng>(seed));
  std::vector<std::shared_ptr<game::BabyMatchData>> out;
  for (int i = 0; i < count; ++i) {
    const Difficulty difficulty = i % 2 ? Difficulty::EXPERT : Difficulty::NOVICE;
    out.push_back(generator.generate_baby_match(difficulty));
  }
  return out;
}

// The desk reads only the pictures a dressed couple wears: each of them must be one its traits
// allow (the set an undressed couple reads), and every layer its looks name must be among them,
// or it would be decoded in the frame the couple slides in.
TEST(CoupleLooks, ACoupleWearsOnlyWhatItsTraitsAllowAndReadsAllItWears) {
  std::vector<std::string> problems;
  for (const auto& couple : couples(5, 40)) {
    const std::vector<std::string> possible = game::MatchPictures::of_couple(*couple);
    CoupleLooks::dress(*couple);
    ASSERT_TRUE(couple->looks);
    ASSERT_EQ(couple->looks->babies.size(), couple->babies_data.size());
    const std::vector<std::string> worn = game::MatchPictures::of_couple(*couple);
    EXPECT_LT(worn.size(), possible.size());
    for (const std::string& picture : worn) {
      if (!std::binary_search(possible.begin(), possible.end(), picture)) problems.push_back("not allowed: " + picture);
    }
    std::vector<std::string> named;
    for (const game::PortraitLookData* parent : {&couple->looks->mother, &couple->looks->father}) {
      named.insert(named.end(), {parent->back, parent->mouth, parent->face, parent->eyes, parent->freckles,
                                 parent->clothes, parent->hair, parent->back_hair, parent->moustache, parent->beard});
    }
    for (const game::BabyLookData& baby : couple->looks->babies) named.insert(named.end(), {baby.body, baby.mouth, baby.hair});
    for (const std::string& picture : named) {
      if (!picture.empty() && !std::binary_search(worn.begin(), worn.end(), picture)) problems.push_back("not read: " + picture);
    }
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// Dressing draws from the couple's own stream: the process-wide source (blinks, babbles, shuffles)
// goes on as if nothing had been drawn, the same couple dresses the same every time, and the
// couples of a day do not all dress alike.
TEST(CoupleLooks, DressingLeavesTheSharedSourceAloneAndRepeatsForTheSameCouple) {
  const auto day = couples(9, 12);
  eng::GlobalRandom::seed_for_tests(3);
  const std::uint32_t undisturbed = eng::GlobalRandom::randi();
  eng::GlobalRandom::seed_for_tests(3);
  std::set<std::string> clothes;
  for (const auto& couple : day) {
    const game::CoupleLookData first = CoupleLooks::draw(*couple);
    const game::CoupleLookData again = CoupleLooks::draw(*couple);
    EXPECT_EQ(first.mother.clothes, again.mother.clothes);
    EXPECT_EQ(first.father.hair, again.father.hair);
    EXPECT_EQ(first.father.beard, again.father.beard);
    ASSERT_EQ(first.babies.size(), again.babies.size());
    for (std::size_t i = 0; i < first.babies.size(); ++i) {
      EXPECT_EQ(first.babies[i].body, again.babies[i].body);
      EXPECT_EQ(first.babies[i].mouth, again.babies[i].mouth);
      EXPECT_EQ(first.babies[i].hair, again.babies[i].hair);
    }
    clothes.insert(first.mother.clothes.substr(first.mother.clothes.size() - 6));
  }
  EXPECT_EQ(eng::GlobalRandom::randi(), undisturbed);
  EXPECT_GT(clothes.size(), 1u);
}

}  // namespace
