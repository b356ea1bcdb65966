#pragma once

#include "engine/core/Math.hpp"

namespace eng {

class Node;

// One input event in design coordinates (1280x720, y down), as the platform layer hands it over.
struct InputEvent {
  // PointerCancel: the press ended without a release the game can trust (the window lost focus
  // under a held touch); nothing that was pressed should act on it.
  enum class Type : int {
    PointerPress = 0,
    PointerRelease = 1,
    PointerMotion = 2,
    FocusIn = 3,
    FocusOut = 4,
    Key = 5,
    PointerCancel = 6
  };

  static constexpr int BUTTON_LEFT = 1;
  static constexpr int BUTTON_MIDDLE = 2;
  static constexpr int BUTTON_RIGHT = 3;
  // Key codes of the keys the game answers (the platform's own codes for them).
  static constexpr int KEY_RETURN = '\r';
  static constexpr int KEY_ESCAPE = 27;
  static constexpr int KEY_SPACE = ' ';
  static constexpr int KEY_KEYPAD_ENTER = 0x40000058;
  static constexpr int KEY_TAB = '\t';
  static constexpr int KEY_BACKSPACE = 8;
  static constexpr int KEY_RIGHT = 0x4000004F;
  static constexpr int KEY_LEFT = 0x40000050;
  static constexpr int KEY_DOWN = 0x40000051;
  static constexpr int KEY_UP = 0x40000052;
  static constexpr int KEY_PAGE_UP = 0x4000004B;
  static constexpr int KEY_PAGE_DOWN = 0x4000004E;

  Type type = Type::PointerMotion;
  Vec2 position;
  // The pointer button of a press or release (BUTTON_LEFT for touches).
  int button = 0;
  // The key code of a Key event, and whether it went down or up.
  int key = 0;
  bool pressed = false;
  // Set by whoever consumed the event; later receivers may choose to ignore it.
  bool handled = false;
  // The element that stopped a handled press, so a node watching every event can tell a press
  // taken by its own part from one taken by something above it. Compared, never followed.
  const Node* handled_by = nullptr;

  bool is_pointer() const {
    return type == Type::PointerPress || type == Type::PointerRelease || type == Type::PointerMotion ||
           type == Type::PointerCancel;
  }

  static InputEvent press(Vec2 at, int button = BUTTON_LEFT) { return {Type::PointerPress, at, button, 0, true, false, nullptr}; }
  static InputEvent release(Vec2 at, int button = BUTTON_LEFT) { return {Type::PointerRelease, at, button, 0, false, false, nullptr}; }
  static InputEvent cancel(Vec2 at, int button = BUTTON_LEFT) { return {Type::PointerCancel, at, button, 0, false, false, nullptr}; }
  static InputEvent motion(Vec2 at) { return {Type::PointerMotion, at, 0, 0, false, false, nullptr}; }
  static InputEvent focus_in() { return {Type::FocusIn, {}, 0, 0, false, false, nullptr}; }
  static InputEvent focus_out() { return {Type::FocusOut, {}, 0, 0, false, false, nullptr}; }
  static InputEvent key_event(int key, bool pressed) { return {Type::Key, {}, 0, key, pressed, false, nullptr}; }
};

}  // namespace eng
