#include "game/global/game_modes/GameModeSingleton.hpp"

#include <utility>

namespace game {

GameModeSingleton::GameModeSingleton() : GameModeSingleton(std::make_unique<EndlessModeController>()) {}

GameModeSingleton::GameModeSingleton(std::unique_ptr<EndlessModeController> endless)
    : eng::Node("GameModeSingleton"), _endless(std::move(endless)) {
  _controllers.push_back(_endless.get());
}

bool GameModeSingleton::start_endless() { return _endless->_go_next_day(false); }

void GameModeSingleton::clear_day_progress() {
  for (GameModeController* controller : _controllers) controller->clear_day_progress();
}

}  // namespace game
