/*
 * Sends real SDL events and window changes through the frame loop and checks what reaches the tree
 * and the screen. Input tests place a button in the 1280 by 720 design space, turn design points
 * into window pixels, and queue events that the next step handles. The remaining tests cover
 * focus, window modes, black bars and resizing. In each, an event or size change shows its effect
 * only after a step.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "support/TestAssets.hpp"

namespace {

struct WindowSize {
  int width, height;
};

// Events as the window delivers them, in window pixels, through the whole frame loop.
class WindowEventsTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  void SetUp() override {
    test_support::use_test_assets();
    harness = std::make_unique<eng::Headless>(GetParam().width, GetParam().height);
    ASSERT_TRUE(harness->ok());
    button = harness->tree().root().add<eng::Button>();
    button->position = {600, 300};
    button->size = {80, 40};
    button->pressed.connect(button, [this] { ++presses; });
  }

  // The inverse of what the app must do with incoming events. In a 1920 by 1080 window the scale
  // is 1.5, so (640, 320) becomes (960, 480).
  eng::Vec2 window_point(eng::Vec2 design) const { return harness->app().window().letterbox().to_window(design); }

  // Queues the event without handling it. SDL mouse positions are whole pixels, so the fraction is
  // dropped.
  void push_mouse(Uint32 type, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
  }

  // SDL gives touch positions as fractions of the window, from 0 to 1. At 1920 pixels wide, x =
  // 960 is sent as 0.5.
  void push_finger(Uint32 type, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    // Down and up carry the same id, so they read as one finger.
    e.tfinger.fingerId = 7;
    e.tfinger.x = static_cast<float>(at.x / GetParam().width);
    e.tfinger.y = static_cast<float>(at.y / GetParam().height);
    SDL_PushEvent(&e);
  }

  std::unique_ptr<eng::Headless> harness;
  eng::Button* button = nullptr;
  int presses = 0;
};

TEST_P(WindowEventsTest, MousePressesLandInDesignCoordinates) {
  // The centre of the button, which covers 600 to 680 across and 300 to 340 down.
  const eng::Vec2 on_button = window_point({640, 320});
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = static_cast<Sint32>(on_button.x);
  motion.motion.y = static_cast<Sint32>(on_button.y);
  SDL_PushEvent(&motion);
  harness->step(1);
  EXPECT_TRUE(button->hovered());
  // Press and release are queued together, so a click that begins and ends within one frame must
  // still count.
  push_mouse(SDL_MOUSEBUTTONDOWN, on_button);
  push_mouse(SDL_MOUSEBUTTONUP, on_button);
  harness->step(1);
  EXPECT_EQ(presses, 1);

  // Just beside the button, in design space, is beside it at every window size.
  const eng::Vec2 beside = window_point({590, 320});
  push_mouse(SDL_MOUSEBUTTONDOWN, beside);
  push_mouse(SDL_MOUSEBUTTONUP, beside);
  harness->step(1);
  EXPECT_EQ(presses, 1);
}

TEST_P(WindowEventsTest, TouchActsAsThePointer) {
  const eng::Vec2 on_button = window_point({640, 320});
  // No motion comes first: the touch itself has to bring the pointer to the button.
  push_finger(SDL_FINGERDOWN, on_button);
  push_finger(SDL_FINGERUP, on_button);
  harness->step(1);
  EXPECT_EQ(presses, 1);
}

// The sizes cover no bars at three scales, bars above and below (1000x1000), and bars at the sides
// (1600x600).
INSTANTIATE_TEST_SUITE_P(Sizes, WindowEventsTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{1000, 1000},
                                           WindowSize{1600, 600}, WindowSize{640, 360}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(WindowFocusTest, FocusEventsReachTheTree) {
  eng::Headless harness;
  int changes = 0;
  harness.tree().focus_changed.connect(&harness.tree().root(), [&changes](bool) { ++changes; });
  // Each event reverses the one before it, and one signal is expected for each, three in all.
  for (const Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // Window events name their window by id, so this one is addressed to the harness's own.
    e.window.windowID = SDL_GetWindowID(harness.app().window().sdl_window());
    SDL_PushEvent(&e);
    harness.step(1);
    EXPECT_EQ(harness.tree().has_focus(), event == SDL_WINDOWEVENT_FOCUS_GAINED);
  }
  EXPECT_EQ(changes, 3);
}

TEST(WindowModeTest, ModeReadsBackWhatWasSetOrStaysWhenRefused) {
  eng::Headless harness;
  eng::Window& window = harness.app().window();
  EXPECT_EQ(window.mode(), eng::WindowMode::Windowed);
  for (const eng::WindowMode mode : {eng::WindowMode::Fullscreen, eng::WindowMode::ExclusiveFullscreen,
                                     eng::WindowMode::Windowed}) {
    // The platform may refuse a mode. Either outcome passes, as long as the return value and the
    // mode read back agree.
    const eng::WindowMode before = window.mode();
    const bool done = window.set_mode(mode);
    EXPECT_EQ(window.mode(), done ? mode : before) << static_cast<int>(mode);
  }
}

// Which colour the frame shows at a window pixel.
std::uint32_t at(eng::Headless& harness, int x, int y) { return harness.frame().pixel(x, y); }

TEST(LetterboxDrawingTest, BarsStayBlackAndTheTopLayerCoversEveryScreen) {
  eng::Headless harness(1000, 1000);  // square: bars above and below
  auto* screen_fill = harness.tree().screen_layer().add<eng::ColorRect>();
  screen_fill->size = {1280, 720};
  screen_fill->color = eng::Color::rgb(0xff0000);
  // A high z_index inside the screen layer must not lift it over the top layer.
  screen_fill->z_index = 1000;
  auto* overlay = harness.tree().top_layer().add<eng::ColorRect>();
  overlay->position = {0, 0};
  // Half the design width, which ends at window x = 500, so the probes at 250 and 750 fall on
  // either side.
  overlay->size = {640, 720};
  overlay->color = eng::Color::rgb(0x00ff00);
  harness.step(1);
  // The scale is 1000 / 1280 = 0.78125, the picture is 562.5 pixels high, and about 218 are left
  // for each bar.
  const int bar = static_cast<int>(harness.app().window().letterbox().offset.y);
  // Without a real bar the probes at its middle would land on the picture.
  ASSERT_GT(bar, 10);
  EXPECT_EQ(at(harness, 500, bar / 2), 0x000000ffu);           // top bar
  EXPECT_EQ(at(harness, 500, 1000 - bar / 2), 0x000000ffu);    // bottom bar
  EXPECT_EQ(at(harness, 750, 500), 0xff0000ffu);               // the screen
  EXPECT_EQ(at(harness, 250, 500), 0x00ff00ffu);               // the top layer above it
}

TEST(WindowResizeTest, DesignSpaceFollowsTheNewSizeWithBars) {
  eng::Headless harness;
  auto* fill = harness.tree().root().add<eng::ColorRect>();
  fill->size = {1280, 720};
  fill->color = eng::Color::rgb(0xff0000);
  struct Case {
    int width, height;
    double scale;
  };
  // The scale is the smaller of width / 1280 and height / 720, so that the whole design fits. For
  // 1000x1000 the ratios are 0.78125 and about 1.39.
  for (const Case c : {Case{1000, 1000, 1000.0 / 1280}, Case{1920, 1080, 1.5}, Case{720, 720, 720.0 / 1280}}) {
    SDL_SetWindowSize(harness.app().window().sdl_window(), c.width, c.height);
    harness.step(1);
    const eng::Image frame = harness.frame();
    ASSERT_EQ(frame.width(), c.width);
    ASSERT_EQ(frame.height(), c.height);
    const eng::Letterbox box = harness.app().window().letterbox();
    EXPECT_DOUBLE_EQ(box.scale, c.scale);
    EXPECT_EQ(frame.pixel(c.width / 2, c.height / 2), 0xff0000ffu);
    // Compares the two aspect ratios in whole numbers: 1920 * 720 equals 1080 * 1280, so that size
    // has no bars.
    const bool bars = c.width * 720 != c.height * 1280;
    // The top middle pixel shows a bar only when bars lie above and below. A case wider than 16:9
    // would have them at the sides and need another probe.
    EXPECT_EQ(frame.pixel(c.width / 2, 0), bars ? 0x000000ffu : 0xff0000ffu) << c.width << "x" << c.height;
  }
}

}  // namespace
