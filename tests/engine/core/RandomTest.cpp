/*
 * Checks random numbers at two levels: separate eng::Rng objects, then the static
 * eng::GlobalRandom, whose one stream is shared by its callers. Outcomes fixed by a seed or a
 * script are compared exactly, while distributions are checked against wide bands. GlobalRandom
 * keeps its state between tests, so each of its tests first seeds it or installs a scripted
 * source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "support/ScriptedRng.hpp"
#include "engine/core/Random.hpp"

namespace {

TEST(Rng, SameSeedSameStreamAndReseedRestarts) {
  eng::Rng a(7);
  eng::Rng b(7);
  std::vector<double> first;
  for (int k = 0; k < 50; ++k) {
    // Real and integer draws are interleaved, so both kinds must advance the two streams alike.
    // Only the real draws are kept, which makes first.front() the very first draw after seeding.
    first.push_back(a.randf());
    EXPECT_EQ(first.back(), b.randf());
    EXPECT_EQ(a.randi_range(-3, 9), b.randi_range(-3, 9));
  }
  a.seed(7);
  EXPECT_EQ(a.randf(), first.front());
}

TEST(Rng, UnseededSourcesDiffer) {
  eng::Rng a;
  eng::Rng b;
  bool differ = false;
  // Two independent sources can agree on one integer by chance, so up to four pairs are compared
  // and the first difference ends the loop.
  for (int k = 0; k < 4 && !differ; ++k) {
    differ = a.randi() != b.randi();
  }
  EXPECT_TRUE(differ);
}

TEST(Rng, DrawsStayInTheirRanges) {
  eng::Rng rng(99);
  for (int k = 0; k < 100000; ++k) {
    const double unit = rng.randf();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    const double real = rng.randf_range(-2.5, 4.0);
    ASSERT_GE(real, -2.5);
    ASSERT_LE(real, 4.0);
    const double reversed = rng.randf_range(4.0, -2.5);
    ASSERT_GE(reversed, -2.5);
    ASSERT_LE(reversed, 4.0);
    ASSERT_EQ(rng.randf_range(3.0, 3.0), 3.0);
  }
}

// The closed integer range is the one everything else leans on (picks, shuffles, name rolls):
// both ends come out, reversed ends mean the same range, and the spread is flat.
TEST(Rng, IntegerRangeIsClosedAndFlat) {
  eng::Rng rng(5);
  std::array<int, 5> seen{};
  constexpr int DRAWS = 100000;
  for (int k = 0; k < DRAWS; ++k) {
    const auto value = rng.randi_range(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 2);
    // Shifts -2..2 to the indices 0..4. The assertions above leave the test on a bad value, so the
    // index stays inside the array.
    ++seen[static_cast<std::size_t>(value + 2)];
    const auto reversed = rng.randi_range(2, -2);
    ASSERT_GE(reversed, -2);
    ASSERT_LE(reversed, 2);
  }
  for (int count : seen) {
    // Each value is expected 20000 times, give or take 2000. Chance alone spreads the count by
    // only about 126.
    EXPECT_NEAR(count, DRAWS / 5, DRAWS / 50);
  }
  EXPECT_EQ(rng.randi_range(4, 4), 4);
}

TEST(GlobalRandom, SeedForTestsRepeatsTheStream) {
  eng::GlobalRandom::seed_for_tests(42);
  const auto a = eng::GlobalRandom::randi();
  const auto b = eng::GlobalRandom::randf();
  eng::GlobalRandom::seed_for_tests(42);
  EXPECT_EQ(eng::GlobalRandom::randi(), a);
  EXPECT_EQ(eng::GlobalRandom::randf(), b);
}

TEST(GlobalRandom, InstalledSourceIsUsedUntilRemoved) {
  auto scripted = std::make_shared<test::ScriptedRng>(
      std::initializer_list<test::ScriptedRng::Draw>{test::f(0.125), test::i(2)});
  eng::GlobalRandom::set_source_for_tests(scripted);
  EXPECT_EQ(eng::GlobalRandom::randf(), 0.125);
  const std::vector<char> letters{'a', 'b', 'c'};
  // The pick takes the scripted integer 2 as its index, hence 'c'. The script must list its draws
  // in the order of the calls.
  EXPECT_EQ(eng::GlobalRandom::pick(letters), 'c');
  EXPECT_TRUE(scripted->used_up());
  eng::GlobalRandom::seed_for_tests(1);  // also takes the scripted source out again
  const auto a = eng::GlobalRandom::randf();
  eng::GlobalRandom::seed_for_tests(1);
  EXPECT_EQ(eng::GlobalRandom::randf(), a);
}

// Every arrangement of three elements is equally likely, and the elements survive.
TEST(GlobalRandom, ShuffleIsAUniformPermutation) {
  eng::GlobalRandom::seed_for_tests(3);
  std::vector<int> arrangement_counts(6, 0);
  constexpr int SHUFFLES = 60000;
  for (int k = 0; k < SHUFFLES; ++k) {
    std::vector<int> list{0, 1, 2};
    eng::GlobalRandom::shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    std::vector<int> perm{0, 1, 2};
    int index = 0;
    // Counts the lexicographic steps from {0, 1, 2} to the shuffled list, 0 to 5: {1, 0, 2} gives
    // 2. The loop ends because the list was just shown to be a permutation.
    while (perm != list) {
      std::next_permutation(perm.begin(), perm.end());
      ++index;
    }
    ++arrangement_counts[static_cast<std::size_t>(index)];
  }
  for (int count : arrangement_counts) {
    EXPECT_NEAR(count, SHUFFLES / 6, SHUFFLES / 60);
  }
  std::vector<int> empty;
  eng::GlobalRandom::shuffle(empty);
  std::vector<int> single{9};
  eng::GlobalRandom::shuffle(single);
  EXPECT_EQ(single, std::vector<int>{9});
}

}  // namespace
