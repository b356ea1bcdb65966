#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/app/GamepadKeys.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneTree.hpp"

namespace {

using eng::GamepadKeys;
using eng::InputEvent;

TEST(GamepadKeys, EveryButtonStandsForTheKeyThatDoesItsJob) {
  const struct {
    int button;
    int key;
  } map[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputEvent::KEY_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputEvent::KEY_RIGHT},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, InputEvent::KEY_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputEvent::KEY_DOWN},
      {SDL_CONTROLLER_BUTTON_A, InputEvent::KEY_RETURN},         {SDL_CONTROLLER_BUTTON_B, InputEvent::KEY_ESCAPE},
      {SDL_CONTROLLER_BUTTON_START, InputEvent::KEY_ESCAPE},     {SDL_CONTROLLER_BUTTON_X, InputEvent::KEY_SPACE},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputEvent::KEY_PAGE_UP},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputEvent::KEY_PAGE_DOWN},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},                          {SDL_CONTROLLER_BUTTON_INVALID, 0},
  };
  for (const auto& m : map) EXPECT_EQ(GamepadKeys::key_for_button(m.button), m.key) << m.button;
}

SDL_Event axis(int which, int axis_id, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<Uint8>(axis_id);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

struct Seen {
  int key;
  bool pressed;
  bool operator==(const Seen& o) const { return key == o.key && pressed == o.pressed; }
};

// The stick presses a direction once past half its travel and lets go only back under a third:
// a stick wobbling at the edge presses nothing twice; swinging across lets go before it presses.
TEST(GamepadKeys, TheStickPressesOnceAndLetsGoWithRoomBetween) {
  GamepadKeys pads;
  const struct {
    int value;
    std::vector<Seen> seen;
  } steps[] = {
      {8000, {}},
      {20000, {{InputEvent::KEY_RIGHT, true}}},
      {14000, {}},
      {22000, {}},
      {5000, {{InputEvent::KEY_RIGHT, false}}},
      {-30000, {{InputEvent::KEY_LEFT, true}}},
      {30000, {{InputEvent::KEY_LEFT, false}, {InputEvent::KEY_RIGHT, true}}},
  };
  for (const auto& s : steps) {
    std::vector<InputEvent> out;
    pads.handle(axis(7, SDL_CONTROLLER_AXIS_LEFTX, s.value), out);
    std::vector<Seen> seen;
    for (const InputEvent& e : out) seen.push_back({e.key, e.pressed});
    EXPECT_EQ(seen, s.seen) << s.value;
  }
  // Pulled out while held: the key is let go.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  std::vector<InputEvent> out;
  pads.handle(removed, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, InputEvent::KEY_RIGHT);
  EXPECT_FALSE(out[0].pressed);
}

// A controller plugged in while the game runs is opened, its buttons reach the game as keys, and
// it is closed when pulled out; here a virtual one, as SDL makes them for tests.
TEST(GamepadKeys, APluggedInControllerPlaysAndCanBePulledOut) {
  // A hidden test window never has the focus a player's window has.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  eng::Headless harness;
  struct Keys : eng::Node {
    std::vector<int> pressed;
    void input(const InputEvent& e) override {
      if (e.type == InputEvent::Type::Key && e.pressed) pressed.push_back(e.key);
    }
  };
  auto* keys = harness.tree().root().add_child(std::make_unique<Keys>());
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);
  harness.step(2, 0.0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  harness.step(2, 0.0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  harness.step(2, 0.0);
  EXPECT_EQ(keys->pressed, (std::vector<int>{InputEvent::KEY_RETURN, InputEvent::KEY_RIGHT}));
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  harness.step(2, 0.0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  harness.step(2, 0.0);
  EXPECT_EQ(keys->pressed.size(), 2u);
}

}  // namespace
