#pragma once

#include <memory>

#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"

namespace game {

// What every game mode shares: the number of the day most recently built, the counts of the day
// being played, and the callbacks a day hands to the match screen. A derived mode builds its days
// in _go_next_day.
class GameModeController {
 public:
  virtual ~GameModeController() = default;
  GameModeController(const GameModeController&) = delete;
  GameModeController& operator=(const GameModeController&) = delete;

  // Steps the day number back by one, never below 0, so a day left for the menu is played again
  // under the same number; nothing else changes.
  virtual void clear_day_progress();

  // The number of the day most recently built; while it is played, that day's number.
  int day() const { return _day; }

 protected:
  // With its own generator (and so its own random source).
  explicit GameModeController(BabyMatchDataGenerator generator = BabyMatchDataGenerator());

  // Builds and shows the next day; the base step only sets the day's counts to 0. With
  // `fade_anim` the day comes in through the fade (a day after a results panel), otherwise through
  // the cover that slides up out of the menu. Returns false, having changed nothing, when the
  // screen change would not be carried out (another one is under way, or the menu is not up).
  virtual bool _go_next_day(bool fade_anim = true);
  // The day's choice callback: counts the choice and one match fewer left.
  void _on_choice_made(const std::shared_ptr<BabyData>& baby);
  // The day's end callback: this day's counts, and the next day (through the fade) to continue.
  std::shared_ptr<DayResultsData> _get_day_results();
  // The feedback request comes with day 5 until the player has once seen it.
  bool _get_show_request_feedback() const;

  // Whether the screen change that `fade_anim` names would be carried out now.
  static bool _can_show_day(bool fade_anim);
  // Asks for the match screen as `fade_anim` says.
  static void _show_day(bool fade_anim);

  BabyMatchDataGenerator _baby_match_generator;
  int _day = 0;
  int _correct_matches = 0;
  int _false_matches = 0;
  int _left_matches = 0;
};

}  // namespace game
