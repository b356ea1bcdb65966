/*
 * Owns one controller per mode and passes the menu's requests on to them. Starts use the cover out
 * of the menu rather than the fade, and the controllers themselves refuse a start that cannot be
 * shown.
 */
#include "game/global/game_modes/GameModeSingleton.hpp"

#include <utility>

namespace game {

GameModeSingleton::GameModeSingleton() : GameModeSingleton(std::make_unique<EndlessModeController>()) {}

GameModeSingleton::GameModeSingleton(std::unique_ptr<EndlessModeController> endless)
    : eng::Node("GameModeSingleton"), _story(std::make_unique<StoryModeController>()), _endless(std::move(endless)) {
  // These are borrowed pointers to the objects owned above; they stay valid because those owners
  // are never reassigned.
  _controllers.push_back(_story.get());
  _controllers.push_back(_endless.get());
}

bool GameModeSingleton::start_endless() { return _endless->_go_next_day(false); }

bool GameModeSingleton::start_story() {
  // Checked before the reset: a start that is dropped must leave the story as it was.
  if (!StoryModeController::_can_show_day(false)) return false;
  // The reset comes before the step so that the new story begins at day 0 with no old counts to
  // add to its totals.
  _story->_reset_state();
  return _story->_go_next_day(false);
}

bool GameModeSingleton::continue_story() { return _story->continue_story(); }

bool GameModeSingleton::has_save_game() const { return _story->has_save_game(); }

void GameModeSingleton::clear_day_progress() {
  for (GameModeController* controller : _controllers) controller->clear_day_progress();
}

}  // namespace game
