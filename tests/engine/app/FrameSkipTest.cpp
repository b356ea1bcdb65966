#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

constexpr const char* TOGGLE_OFF = "common/widgets/settings_menu/img_toggle_off.png";
constexpr const char* CLOSE = "common/widgets/settings_menu/popup/img_close.png";

// A still screen: a box, a picture, a text and a turned picture.
class FrameSkipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_test_assets();
    harness = std::make_unique<eng::Headless>();
    ASSERT_TRUE(harness->ok());
    eng::Node& root = harness->tree().root();
    box = root.add<eng::ColorRect>();
    box->position = {100, 100};
    box->size = {200, 120};
    box->color = {0.5f, 0.7f, 0.6f, 1.0f};
    picture = root.add<eng::TextureRect>();
    picture->position = {400, 100};
    picture->size = {96, 48};
    picture->set_texture(TOGGLE_OFF);
    label = root.add<eng::Label>();
    label->position = {100, 300};
    label->size = {400, 40};
    label->text = "Day 3";
    turned = root.add<eng::TextureRect>();
    turned->position = {700, 300};
    turned->size = {64, 64};
    turned->rotation = 30;
    turned->set_texture(CLOSE);
    harness->step(2);
  }

  unsigned long long presented() const { return harness->app().frames_presented(); }
  // How many of the next `frames` frames were presented.
  unsigned long long presents_in(int frames) {
    const unsigned long long before = presented();
    harness->step(frames);
    return presented() - before;
  }

  std::unique_ptr<eng::Headless> harness;
  eng::ColorRect* box = nullptr;
  eng::TextureRect* picture = nullptr;
  eng::Label* label = nullptr;
  eng::TextureRect* turned = nullptr;
};

TEST_F(FrameSkipTest, AStillScreenIsPresentedOnce) { EXPECT_EQ(presents_in(30), 0u); }

TEST_F(FrameSkipTest, EveryVisibleChangeIsPresentedOnceAndOnlyOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"moved by a pixel", [&] { box->position.x += 1; }},
      {"moved by a fraction that lands on another pixel", [&] { picture->position.x += 0.6; }},
      {"turned", [&] { turned->rotation += 1; }},
      {"scaled", [&] { picture->scale = {1.5, 1.5}; }},
      {"faded", [&] { label->modulate.a = 0.5f; }},
      {"tinted alone", [&] { picture->self_modulate = {1.0f, 0.8f, 0.8f, 1.0f}; }},
      {"recoloured", [&] { box->color = {0.9f, 0.7f, 0.6f, 1.0f}; }},
      {"hidden", [&] { turned->visible = false; }},
      {"shown again", [&] { turned->visible = true; }},
      {"another text", [&] { label->text = "Day 4"; }},
      {"another picture of the same size", [&] { picture->set_texture(CLOSE); }},
      {"drawn in another order", [&] { box->z_index = 5; }},
      {"a new element", [&] { harness->tree().root().add<eng::ColorRect>()->size = {10, 10}; }},
      {"the colour under the scene", [&] { harness->app().clear_color = {0.2f, 0.1f, 0.1f, 1}; }},
      {"the window resized", [&] { SDL_SetWindowSize(harness->app().window().sdl_window(), 1000, 700); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(presents_in(1), 1u) << c.what;
    EXPECT_EQ(presents_in(3), 0u) << c.what << ", then still";
  }
}

TEST_F(FrameSkipTest, ChangesNobodyCanSeeAreNotPresented) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the same text again", [&] { label->text = std::string("Day ") + "3"; }},
      {"the same picture again", [&] { picture->set_texture(TOGGLE_OFF); }},
      {"moved while hidden", [&] {
         turned->visible = false;
         harness->step(1);
         turned->position.x += 40;
       }},
      {"a fully transparent box moved", [&] {
         box->modulate.a = 0.0f;
         harness->step(1);
         box->position.y += 25;
       }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(presents_in(1), 0u) << c.what;
  }
}

TEST_F(FrameSkipTest, ATweenIsPresentedEveryFrameUntilItEnds) {
  eng::Tween* tween = box->create_tween();
  tween->then().to(box, eng::Prop::Position, eng::Vec2{300, 100}, 0.5);
  EXPECT_EQ(presents_in(20), 20u);
  harness->step(20);  // past its end
  EXPECT_EQ(presents_in(10), 0u);
  EXPECT_DOUBLE_EQ(box->position.x, 300);
}

// A window that was shown and is hidden again (as when minimised) draws nothing, while the clocks
// go on as before; shown again, it is drawn at once.
TEST(FrameLoop, AHiddenWindowDrawsNothingAndTimeGoesOn) {
  test_support::use_test_assets();
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  eng::Window::Settings settings;
  settings.hidden = false;
  settings.vsync = false;
  eng::App app(settings);
  ASSERT_TRUE(app.ok());
  eng::ColorRect* box = app.tree().root().add<eng::ColorRect>();
  box->size = {100, 100};
  app.step_with(1.0 / 60);
  ASSERT_EQ(app.frames_presented(), 1u);

  SDL_HideWindow(app.window().sdl_window());
  eng::Tween* tween = box->create_tween();
  tween->then().to(box, eng::Prop::Position, eng::Vec2{500, 0}, 1.0);
  const double start = app.tree().game_clock().now();
  for (int i = 0; i < 30; ++i) app.step_with(1.0 / 60);
  EXPECT_EQ(app.frames_presented(), 1u);
  EXPECT_NEAR(app.tree().game_clock().now() - start, 0.5, 1e-9);
  EXPECT_NEAR(box->position.x, 250, 1.0);

  SDL_ShowWindow(app.window().sdl_window());
  app.step_with(1.0 / 60);
  EXPECT_EQ(app.frames_presented(), 2u);
}

}  // namespace
