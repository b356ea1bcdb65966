#pragma once

#include <memory>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"
#include "game/global/game_modes/endless/EndlessModeController.hpp"

namespace game {

// The menu's way into the game modes, for the whole run. It makes its mode controllers when it is
// made and never replaces them: a new endless run goes on from where the last one left off.
class GameModeSingleton : public eng::Node, public eng::Service<GameModeSingleton> {
 public:
  GameModeSingleton();
  // With a given endless controller (tests seed its generator).
  explicit GameModeSingleton(std::unique_ptr<EndlessModeController> endless);

  // Starts an endless day out of the menu; false, with nothing changed, when it cannot be shown.
  bool start_endless();
  // Steps every mode's day number back by one (not below 0), so that a day left for the menu is
  // played again under the same number.
  void clear_day_progress();

  EndlessModeController& endless() { return *_endless; }
  // Every mode, in the order the menu lists them.
  const std::vector<GameModeController*>& controllers() const { return _controllers; }

 private:
  std::unique_ptr<EndlessModeController> _endless;
  std::vector<GameModeController*> _controllers;
};

}  // namespace game
