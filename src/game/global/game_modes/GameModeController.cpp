/*
 * Keeps the tally of the day in play and wraps the two kinds of screen change. A derived mode asks
 * _can_show_day before altering anything, builds its day, then calls _show_day with the same flag.
 * Choices move the counts until the results callback reads them.
 */
#include "game/global/game_modes/GameModeController.hpp"

#include <algorithm>
#include <utility>

#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace game {

GameModeController::GameModeController(BabyMatchDataGenerator generator)
    : _baby_match_generator(std::move(generator)) {}

void GameModeController::clear_day_progress() { _day = std::max(0, _day - 1); }

bool GameModeController::_go_next_day(bool) {
  _correct_matches = 0;
  _false_matches = 0;
  _left_matches = 0;
  return true;
}

void GameModeController::_on_choice_made(const std::shared_ptr<BabyData>& baby) {
  // A null baby counts as a wrong choice; either way one match is used up.
  if (baby && baby->is_correct) {
    ++_correct_matches;
  } else {
    ++_false_matches;
  }
  --_left_matches;
}

std::shared_ptr<DayResultsData> GameModeController::_get_day_results() {
  // The callback holds a bare pointer, so the controller must outlive the results. The call is
  // virtual and reaches the derived mode's step, with the fade as its default.
  return std::make_shared<DayResultsData>(_day, _correct_matches, _false_matches, _left_matches,
                                          [this] { _go_next_day(); });
}

bool GameModeController::_get_show_request_feedback() const {
  return _day == 5 && !ConfigStorage::is_feedback_request_shown();
}

bool GameModeController::_can_show_day(bool fade_anim) {
  const ScreenTransitionSingleton* transitions = ScreenTransitionSingleton::instance();
  // Without the transition service a day counts as not showable, so starts are refused before any
  // state changes.
  if (!transitions) return false;
  return fade_anim ? transitions->can_change_scene_fade_out_fade_in() : transitions->can_change_scene_menu_to_game();
}

void GameModeController::_show_day(bool fade_anim) {
  ScreenTransitionSingleton* transitions = ScreenTransitionSingleton::instance();
  if (!transitions) return;
  if (fade_anim) {
    transitions->change_scene_fade_out_fade_in(ScreenTransitionSingleton::BABY_MATCH_SCREEN);
  } else {
    transitions->change_scene_menu_to_game();
  }
}

}  // namespace game
