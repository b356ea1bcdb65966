#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/PossibleBabyData.hpp"

namespace test {

template <class T>
bool in_set(const std::vector<T>& set, T value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// How many of the counted traits of `possible` a baby could have as a child of the match's parents.
inline int consistent_traits(const game::HumanData& baby, const game::PossibleBabyData& possible) {
  int count = 0;
  count += in_set(possible.correct_eyes, baby.eye_color) ? 1 : 0;
  count += in_set(possible.correct_hairs, baby.hair_color) ? 1 : 0;
  count += in_set(possible.correct_skins, baby.skin_color) ? 1 : 0;
  count += in_set(possible.correct_blood_types, baby.blood->type) ? 1 : 0;
  count += possible.is_rh_reliable() && in_set(possible.correct_blood_rhs, baby.blood->rh) ? 1 : 0;
  count += possible.is_freckles_reliable() && in_set(possible.correct_freckles, baby.has_freckles)
               ? 1
               : 0;
  return count;
}

// The most consistent counted traits a decoy may keep when the match counts `size` of them.
inline int most_kept_by_a_decoy(int size) { return size >= 3 ? size - 2 : 0; }

// A count of `n` draws with chance `p` each lands within six standard deviations of n * p: wide
// enough never to flake, narrow enough to catch a wrong weight or a skewed pick.
inline void expect_frequency(int count, int n, double p, const std::string& what) {
  const double tolerance = 6.0 * std::sqrt(n * p * (1.0 - p)) + 1.0;
  EXPECT_NEAR(count, n * p, tolerance) << what;
}

}  // namespace test
