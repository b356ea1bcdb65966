/*
 * Stores what one day needs: its matches, callbacks, time limit and letter.
 */
#include "game/common/data/models/DayData.hpp"

#include <utility>

namespace game {

// Parameters share the members' names, so the name inside each pair of parentheses means the
// parameter. The day number is not taken here and stays 0 until assigned.
DayData::DayData(std::vector<std::shared_ptr<BabyMatchData>> matches,
                 std::function<std::shared_ptr<DayResultsData>()> on_match_end_callback,
                 std::function<void(std::shared_ptr<BabyData>)> on_choice_made,
                 double time_limit_sec, std::shared_ptr<LetterData> letter,
                 bool show_feedback_request)
    : matches(std::move(matches)),
      on_match_end_callback(std::move(on_match_end_callback)),
      on_choice_made(std::move(on_choice_made)),
      time_limit_sec(time_limit_sec),
      letter(std::move(letter)),
      show_feedback_request(show_feedback_request) {}

}  // namespace game
