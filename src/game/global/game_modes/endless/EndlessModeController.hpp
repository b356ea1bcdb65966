#pragma once

#include <memory>

#include "game/common/data/models/DayData.hpp"
#include "game/global/game_modes/GameModeController.hpp"

namespace game {

// Day after day of generated matches, each day a little harder than the one before. The
// difficulty moves only when a day is built, so stepping the day number back never lowers it.
// Every day reached is kept as the best endless day when none higher was reached before.
class EndlessModeController : public GameModeController {
 public:
  // A day has 4 matches and 60 s, and one match and 20 s more for each step of difficulty.
  static constexpr int BASE_MATCHES = 4;
  static constexpr double BASE_TIME_LIMIT_SEC = 60.0;
  static constexpr double TIME_PER_DIFFICULTY_SEC = 20.0;

  explicit EndlessModeController(BabyMatchDataGenerator generator = BabyMatchDataGenerator());

  // The difficulty the next day will be built with.
  DayData::Difficulty difficulty() const { return _difficulty; }
  // The difficulty that follows a day of this number.
  static DayData::Difficulty difficulty_after_day(int day);

  // For testers: builds day `day` (at least 1) with the difficulty a run reaching it would have,
  // out of the menu. Like any start, changes nothing when it cannot be shown; the best day
  // reached stays as it was.
  bool start_at_day(int day);

 private:
  friend class GameModeSingleton;

  bool _go_next_day(bool fade_anim = true) override;
  // Generates the day's matches with the difficulty from before this day, then counts the day
  // and moves the difficulty on.
  std::shared_ptr<DayData> _get_next_day();

  DayData::Difficulty _difficulty = DayData::Difficulty::NOVICE;
  bool _starting_at_chosen_day = false;
};

}  // namespace game
