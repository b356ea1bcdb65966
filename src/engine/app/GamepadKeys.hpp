#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/InputEvent.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// Game controllers as a keyboard: every button and stick direction stands for a key the game
// already answers, so a handheld plays the same paths as the keys. Controllers are opened as they
// are plugged in and closed as they are pulled out, at any time.
class GamepadKeys {
 public:
  // A stick counts as pushed past this share of its travel and as back under the second, so a
  // stick resting near the edge does not chatter.
  static constexpr double STICK_PRESS = 0.5;
  static constexpr double STICK_RELEASE = 0.3;

  GamepadKeys();
  ~GamepadKeys();
  GamepadKeys(const GamepadKeys&) = delete;
  GamepadKeys& operator=(const GamepadKeys&) = delete;

  // The key a controller button (an SDL_GameControllerButton) stands for; 0 for none:
  // the d-pad the arrows, A Enter, B and Start Esc, X Space, the shoulders Page Up and Page Down.
  static int key_for_button(int button);
  // The key of a stick axis (an SDL_GameControllerAxis) pushed one way (-1 or 1); 0 for none.
  static int key_for_axis(int axis, int direction);

  // Reads one SDL event; key events it stands for are appended to `out`. Other events pass.
  void handle(const SDL_Event& event, std::vector<InputEvent>& out);
  // Controllers open now.
  std::size_t open_count() const { return _open.size(); }

 private:
  std::map<int, _SDL_GameController*> _open;
  // Per controller and axis, which way the stick is held now: -1, 0 or 1.
  std::map<std::pair<int, int>, int> _held;
  bool _subsystem = false;
};

}  // namespace eng
