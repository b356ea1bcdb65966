/*
 * Stores a day's counts and its continue callback exactly as given.
 */
#include "game/common/data/models/DayResultsData.hpp"

#include <utility>

namespace game {

// The counts are not checked against each other; the review list starts empty and is filled later.
DayResultsData::DayResultsData(int day, int correct_matches, int false_matches, int left_matches,
                               std::function<void()> on_continue_callback)
    : day(day),
      correct_matches(correct_matches),
      false_matches(false_matches),
      left_matches(left_matches),
      on_continue_callback(std::move(on_continue_callback)) {}

}  // namespace game
