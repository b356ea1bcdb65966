#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"

namespace {

// A held key repeats its press in the window's events; the game hears the first press and the
// release, so holding Esc does not open and close the pause again and again.
TEST(KeyEvents, ReachTheGameOnceWhileAKeyIsHeld) {
  eng::Headless harness;
  std::vector<eng::InputEvent> heard;
  harness.tree().input_arrived.connect(harness.tree().root().lifetime(), [&](eng::InputEvent& event) {
    if (event.type == eng::InputEvent::Type::Key) heard.push_back(event);
  });
  const struct {
    Uint32 type;
    Uint8 repeat;
  } sent[] = {{SDL_KEYDOWN, 0}, {SDL_KEYDOWN, 1}, {SDL_KEYDOWN, 1}, {SDL_KEYUP, 0}};
  for (const auto& s : sent) {
    SDL_Event event{};
    event.type = s.type;
    event.key.repeat = s.repeat;
    event.key.state = s.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  harness.step(1, 0.0);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].pressed);
  EXPECT_FALSE(heard[1].pressed);
  for (const eng::InputEvent& e : heard) EXPECT_EQ(e.key, eng::InputEvent::KEY_ESCAPE);
}

}  // namespace
