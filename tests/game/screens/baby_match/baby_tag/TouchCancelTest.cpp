// A touch the system takes away (the window loses focus under a held finger) reaches the game as a
// cancel: what was held lets go without acting, and the next touch is heard again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Button.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "support/TagTimerWorld.hpp"

namespace tagtimer_test {
namespace {

using game::BabyTagObject;

class TouchCancelTest : public ::testing::Test, public TagTimerWorld {
 protected:
  void finger(Uint32 type, SDL_FingerID id, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(at.x / 1280.0);
    e.tfinger.y = static_cast<float>(at.y / 720.0);
    SDL_PushEvent(&e);
    step(1, 0.0);
  }
  void lose_focus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    step(1, 0.0);
  }
};

TEST_F(TouchCancelTest, TagHeldByATouchLetsGoWhenTheWindowLosesFocus) {
  put(std::make_unique<StandInBaby>(eng::Vec2{580, 380}, eng::Vec2{20, 20}, eng::Vec2{120, 160}));
  BabyTagObject* tag = put(std::make_unique<BabyTagObject>());
  tag->set_global_position({200, 200});
  tag->is_locked = false;
  int drops = 0;
  tag->dropped.connect(tag, [&](game::TagDropTarget*, BabyTagObject*) { ++drops; });

  finger(SDL_FINGERDOWN, 7, {200, 200});
  ASSERT_TRUE(tag->is_dragging());
  finger(SDL_FINGERMOTION, 7, {660, 480});
  lose_focus();
  EXPECT_FALSE(tag->is_dragging());
  EXPECT_EQ(drops, 0);
  EXPECT_NEAR(tag->global_position().x, 660, 0.01);

  // The lost finger's lift never came; a new touch is the pointer all the same.
  finger(SDL_FINGERDOWN, 8, {660, 480});
  EXPECT_TRUE(tag->is_dragging());
  finger(SDL_FINGERUP, 8, {660, 480});
  EXPECT_EQ(drops, 1);
}

// A second finger on the table neither moves the tag nor lets it go.
TEST_F(TouchCancelTest, TagFollowsTheFirstTouchOnly) {
  put(std::make_unique<StandInBaby>(eng::Vec2{580, 380}, eng::Vec2{20, 20}, eng::Vec2{120, 160}));
  BabyTagObject* tag = put(std::make_unique<BabyTagObject>());
  tag->set_global_position({200, 200});
  tag->is_locked = false;
  int drops = 0;
  tag->dropped.connect(tag, [&](game::TagDropTarget*, BabyTagObject*) { ++drops; });

  finger(SDL_FINGERDOWN, 1, {200, 200});
  finger(SDL_FINGERDOWN, 2, {660, 480});
  finger(SDL_FINGERMOTION, 2, {900, 300});
  finger(SDL_FINGERUP, 2, {660, 480});
  EXPECT_TRUE(tag->is_dragging());
  EXPECT_NEAR(tag->global_position().x, 200, 0.01);
  EXPECT_EQ(drops, 0);
  finger(SDL_FINGERMOTION, 1, {300, 250});
  EXPECT_NEAR(tag->global_position().x, 300, 0.01);
  finger(SDL_FINGERUP, 1, {300, 250});
  EXPECT_FALSE(tag->is_dragging());
}

TEST_F(TouchCancelTest, ButtonHeldWhenTheTouchIsCancelledDoesNotClick) {
  auto* button = put(std::make_unique<eng::Button>());
  button->size = {200, 80};
  button->position = {100, 100};
  int clicks = 0;
  button->pressed.connect(button, [&] { ++clicks; });
  harness.press({150, 130});
  ASSERT_TRUE(button->held());
  harness.cancel({150, 130});
  EXPECT_FALSE(button->held());
  harness.release({150, 130});
  EXPECT_EQ(clicks, 0);
  harness.click({150, 130});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tagtimer_test
