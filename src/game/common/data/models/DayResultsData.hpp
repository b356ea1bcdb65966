#pragma once

#include <functional>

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
};

}  // namespace game
