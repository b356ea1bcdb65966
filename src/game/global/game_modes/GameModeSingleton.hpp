#pragma once

#include <memory>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"
#include "game/global/game_modes/endless/EndlessModeController.hpp"
#include "game/global/game_modes/story/StoryModeController.hpp"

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
  // A new story from its first day, out of the menu; an earlier save stays until that day is
  // finished. False, with nothing changed, when the day cannot be shown.
  bool start_story();
  // The saved story from the day after the saved one, out of the menu; false, with nothing
  // changed, when the day cannot be shown.
  bool continue_story();
  // Whether a saved story can be continued; reads the save at every call.
  bool has_save_game() const;
  // Steps every mode's day number back by one (not below 0), so that a day left for the menu is
  // played again under the same number.
  void clear_day_progress();

  EndlessModeController& endless() { return *_endless; }
  StoryModeController& story() { return *_story; }
  // Every mode, in the order the menu lists them.
  const std::vector<GameModeController*>& controllers() const { return _controllers; }

 private:
  std::unique_ptr<StoryModeController> _story;
  std::unique_ptr<EndlessModeController> _endless;
  std::vector<GameModeController*> _controllers;
};

}  // namespace game
