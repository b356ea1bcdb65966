#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/data/models/LetterData.hpp"

namespace game {

// One working day, built by a mode controller and played by the match screen.
class DayData {
 public:
  // Ordered: generation compares them, and endless mode also uses them as numbers.
  enum class Difficulty : int { NOVICE = 0, EASY = 1, NORMAL = 2, HARD = 3, EXPERT = 4 };

  DayData(std::vector<std::shared_ptr<BabyMatchData>> matches,
          std::function<std::shared_ptr<DayResultsData>()> on_match_end_callback,
          std::function<void(std::shared_ptr<BabyData>)> on_choice_made, double time_limit_sec,
          std::shared_ptr<LetterData> letter, bool show_feedback_request);

  // In playing order; the match screen removes them from the front as it plays them.
  std::vector<std::shared_ptr<BabyMatchData>> matches;
  // Asked at the end of the day for the day's results.
  std::function<std::shared_ptr<DayResultsData>()> on_match_end_callback;
  // Called once per answered match with the baby that got the tag.
  std::function<void(std::shared_ptr<BabyData>)> on_choice_made;
  double time_limit_sec;
  // None: the day has no letter.
  std::shared_ptr<LetterData> letter;
  bool show_feedback_request;
  // The day's number as its mode counts it, shown on the table; 0 leaves it unsaid.
  int day = 0;
};

}  // namespace game
