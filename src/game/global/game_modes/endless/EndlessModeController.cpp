#include "game/global/game_modes/endless/EndlessModeController.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/common/data/models/LetterData.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"

namespace game {

EndlessModeController::EndlessModeController(BabyMatchDataGenerator generator)
    : GameModeController(std::move(generator)) {}

DayData::Difficulty EndlessModeController::difficulty_after_day(int day) {
  if (day <= 3) return DayData::Difficulty::NOVICE;
  if (day <= 6) return DayData::Difficulty::EASY;
  if (day <= 9) return DayData::Difficulty::NORMAL;
  if (day <= 12) return DayData::Difficulty::HARD;
  return DayData::Difficulty::EXPERT;
}

bool EndlessModeController::start_at_day(int day) {
  if (!_can_show_day(false)) return false;
  _day = std::max(1, day) - 1;
  _difficulty = difficulty_after_day(_day);
  _starting_at_chosen_day = true;
  const bool started = _go_next_day(false);
  _starting_at_chosen_day = false;
  return started;
}

bool EndlessModeController::_go_next_day(bool fade_anim) {
  // Checked first: a start that is dropped must leave the day slot and the counts as they were.
  if (!_can_show_day(fade_anim)) return false;
  GameModeController::_go_next_day(fade_anim);
  BabyMatchScreen::day_data = _get_next_day();
  BabyMatchScreen::day_data->day = _day;
  // A tester's start at a chosen day is no day reached.
  if (!_starting_at_chosen_day) ConfigStorage::save_best_endless_day(_day);
  // Only the first endless day explains the ward; it is read again whenever day 1 is replayed.
  if (_day == 1) BabyMatchScreen::day_data->letter = LetterData::tutorial_letter();
  _show_day(fade_anim);
  return true;
}

std::shared_ptr<DayData> EndlessModeController::_get_next_day() {
  const int level = static_cast<int>(_difficulty);
  std::vector<std::shared_ptr<BabyMatchData>> matches;
  for (int i = 0; i < BASE_MATCHES + level; ++i) {
    matches.push_back(_baby_match_generator.generate_baby_match(_difficulty));
  }
  const double time_limit_sec = BASE_TIME_LIMIT_SEC + TIME_PER_DIFFICULTY_SEC * level;
  ++_day;
  _difficulty = difficulty_after_day(_day);
  _left_matches = static_cast<int>(matches.size());
  return std::make_shared<DayData>(
      std::move(matches), [this] { return _get_day_results(); },
      [this](std::shared_ptr<BabyData> baby) { _on_choice_made(baby); }, time_limit_sec, nullptr,
      _get_show_request_feedback());
}

}  // namespace game
