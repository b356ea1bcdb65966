#pragma once

#include <functional>
#include <vector>

#include "game/common/data/models/MatchReviewData.hpp"

namespace game {

// The results of a day, shown on the results panel.
class DayResultsData {
 public:
  DayResultsData(int day, int correct_matches, int false_matches, int left_matches,
                 std::function<void()> on_continue_callback);

  int day;
  int correct_matches;
  int false_matches;
  int left_matches;
  // Called when the player continues from the results panel; the mode then goes to the next day.
  std::function<void()> on_continue_callback;
  // The day's wrong and unresolved matches in the order they were played, for the review; filled
  // by the match screen, which saw them.
  std::vector<MatchReviewData> review;
};

}  // namespace game
