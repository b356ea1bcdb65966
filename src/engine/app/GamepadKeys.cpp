/*
 * Turns SDL controller events into the key events a keyboard would give, appended to the caller's
 * list. Device events keep a map of open controllers by instance id, and buttons translate
 * directly through a table. Stick motion goes through a remembered direction per controller and
 * axis, so a key event comes out only when that direction changes.
 */
#include "engine/app/GamepadKeys.hpp"

#include <SDL.h>

namespace eng {

GamepadKeys::GamepadKeys() {
  // Without the subsystem no controller is ever seen; the keyboard and pointer still play.
  _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadKeys::~GamepadKeys() {
  // Controllers are closed while the subsystem is still up, and it is quit only if the
  // constructor's init succeeded, which keeps SDL's count of users balanced.
  for (auto& [id, controller] : _open) SDL_GameControllerClose(controller);
  _open.clear();
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadKeys::key_for_button(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return InputEvent::KEY_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return InputEvent::KEY_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return InputEvent::KEY_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return InputEvent::KEY_DOWN;
    case SDL_CONTROLLER_BUTTON_A: return InputEvent::KEY_RETURN;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return InputEvent::KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_X: return InputEvent::KEY_SPACE;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return InputEvent::KEY_PAGE_UP;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return InputEvent::KEY_PAGE_DOWN;
    default: return 0;
  }
}

int GamepadKeys::key_for_axis(int axis, int direction) {
  // Without this a centred stick would fall through to the right or down key.
  if (direction == 0) return 0;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return direction < 0 ? InputEvent::KEY_LEFT : InputEvent::KEY_RIGHT;
    case SDL_CONTROLLER_AXIS_LEFTY: return direction < 0 ? InputEvent::KEY_UP : InputEvent::KEY_DOWN;
    default: return 0;
  }
}

void GamepadKeys::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Added events name a device index; every later event names the instance.
      if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
        const int id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
        // Opening a controller that is already open returns the same one with its reference count
        // raised; this close gives back the extra reference.
        if (_open.count(id)) {
          SDL_GameControllerClose(controller);
        } else {
          _open[id] = controller;
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int id = static_cast<int>(e.cdevice.which);
      if (auto it = _open.find(id); it != _open.end()) {
        SDL_GameControllerClose(it->second);
        _open.erase(it);
      }
      // A stick held as it was pulled out lets go of its key.
      for (auto it = _held.begin(); it != _held.end();) {
        if (it->first.first == id) {
          if (int key = key_for_axis(it->first.second, it->second)) out.push_back(InputEvent::key_event(key, false));
          it = _held.erase(it);
        } else {
          ++it;
        }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (int key = key_for_button(e.cbutton.button)) {
        out.push_back(InputEvent::key_event(key, e.type == SDL_CONTROLLERBUTTONDOWN));
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const double value = e.caxis.value / 32767.0;
      int& held = _held[{static_cast<int>(e.caxis.which), static_cast<int>(e.caxis.axis)}];
      // Between the two thresholds the old direction stands: a reading of 0.4 stays 1 after 0.6,
      // but stays 0 when coming from rest.
      int now = held;
      if (value >= STICK_PRESS) {
        now = 1;
      } else if (value <= -STICK_PRESS) {
        now = -1;
      } else if (value < STICK_RELEASE && value > -STICK_RELEASE) {
        now = 0;
      }
      if (now == held) break;
      // The old key goes up before the new one goes down, so a stick flicked from -0.8 to 0.8 in
      // one event releases left, then presses right. Direction 0 yields no key, so leaving or
      // reaching the centre sends just one event.
      if (int key = key_for_axis(e.caxis.axis, held)) out.push_back(InputEvent::key_event(key, false));
      if (int key = key_for_axis(e.caxis.axis, now)) out.push_back(InputEvent::key_event(key, true));
      held = now;
      break;
    }
    default: break;
  }
}

}  // namespace eng
