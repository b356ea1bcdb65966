#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "ScreenPixels.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

using game::BabyMatchScreen;

// The game as the desktop runs it: a shown window on X, SDL's OpenGL renderer, the real start-up.
class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    // Full screen is the window manager's to grant; without one only resizes are tried.
    with_window_manager = desktop_test::window_manager_runs(10.0);
    test_support::use_test_assets();
    game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
    eng::Window::Settings window;
    window.vsync = false;
    app = std::make_unique<eng::App>(window);
    if (!app->ok() || app->window().renderer_name() != "opengl") GTEST_SKIP() << "no OpenGL on this display";
    app::StartUp::run(*app);
  }
  void TearDown() override {
    app.reset();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  void frames(int n, double dt = 1.0 / 30.0) {
    for (int i = 0; i < n; ++i) app->step_with(dt);
  }
  bool wait_until(const std::function<bool()>& done, int max_frames = 600) {
    for (int i = 0; i < max_frames && !done(); ++i) frames(1);
    return done();
  }
  BabyMatchScreen* match() { return dynamic_cast<BabyMatchScreen*>(app->tree().current_screen()); }

  // The same state drawn whole into the back buffer and read back.
  eng::Image whole_redraw() {
    app->render();
    int w = 0, h = 0;
    app->window().output_size(w, h);
    eng::Image image(w, h);
    SDL_Renderer* renderer = app->window().sdl_renderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) != 0) return {};
    return image;
  }
  // Moves the system's pointer to the middle of `control` as drawn now (window units) and says
  // whether the game takes the pointer to be over it.
  bool pointer_lands_on(eng::Control& control) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window().sdl_window(), &w, &h);
    const eng::Rect r = control.global_rect();
    const eng::Vec2 at = eng::Letterbox::fit(w, h).to_window(r.pos + r.size * 0.5);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(app->window().sdl_window());
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
    app->step_with(0.0);
    return control.hovered();
  }
  void shot(const eng::Image& image, const std::string& file) {
    std::filesystem::create_directories(TM_TEST_SHOT_DIR);
    image.save_png(std::string(TM_TEST_SHOT_DIR) + "/" + file);
  }

  testing_support::TempDir settings;
  bool with_window_manager = false;
  std::unique_ptr<eng::App> app;
};

// The window resized over and over and switched in and out of full screen during a day: every
// time, once the change has settled, the window shows what a whole redraw of that moment draws,
// and the pointer lands where the elements are drawn.
TEST_F(DesktopWindow, ShowsTheWholeFrameAfterEveryResizeAndFullScreenSwitch) {
  ASSERT_TRUE(wait_until([&] {
    return dynamic_cast<game::MenuScreen*>(app->tree().current_screen()) &&
           game::ScreenTransitionSingleton::instance()->can_change_scene_menu_to_game();
  }));
  ASSERT_TRUE(game::GameModeSingleton::instance()->start_endless());
  ASSERT_TRUE(wait_until([&] { return match() != nullptr; }));
  frames(90);
  SDL_Window* window = app->window().sdl_window();

  struct Change {
    bool full_screen;
    int width, height;
  };
  std::vector<Change> changes;
  // Sizes spread over the whole range, each different from the one before.
  for (int i = 0; i < 50; ++i) {
    const int w = 320 + (i * 977) % (2560 - 320 + 1);
    const int h = 180 + (i * 631 + 97) % (1440 - 180 + 1);
    changes.push_back({false, w, h});
    if (i % 5 == 2 && with_window_manager) {
      changes.push_back({true, 0, 0});
      changes.push_back({false, 0, 0});
    }
  }
  int checked = 0, modes_shot = 0;
  for (const Change& change : changes) {
    int was_w = 0, was_h = 0;
    SDL_GetWindowSize(window, &was_w, &was_h);
    if (change.full_screen) {
      ASSERT_TRUE(app->window().set_mode(eng::WindowMode::Fullscreen));
    } else if (change.width == 0) {
      ASSERT_TRUE(app->window().set_mode(eng::WindowMode::Windowed));
    } else {
      SDL_SetWindowSize(window, change.width, change.height);
      // No window manager keeps it on the screen.
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Until the display has answered; a moving day on the desk meanwhile.
    wait_until(
        [&] {
          int w = 0, h = 0;
          SDL_GetWindowSize(window, &w, &h);
          return change.width == 0 ? (w != was_w || h != was_h) : (w == change.width && h == change.height);
        },
        30);
    frames(4);
    std::string what = change.full_screen ? "full screen" : change.width == 0 ? "back to a window" : "";
    if (what.empty()) what = std::to_string(change.width) + "x" + std::to_string(change.height);
    const eng::Image seen = desktop_test::screen_pixels(app->window().sdl_window());
    const eng::Image whole = whole_redraw();
    const eng::Image::Difference d = eng::Image::compare(seen, whole, 0);
    EXPECT_TRUE(d.same_size) << what << ": a window of " << seen.width() << "x" << seen.height()
                             << " shows a frame of " << whole.width() << "x" << whole.height();
    EXPECT_EQ(d.pixels_over, 0) << what;
    // The first resizes and the first switch each way, and whatever differs, for a look.
    const bool first_of_its_kind = checked < 2 || (change.width == 0 && modes_shot++ < 2);
    if (first_of_its_kind || d.pixels_over > 0 || !d.same_size) {
      std::string file = what;
      for (char& ch : file) ch = ch == ' ' ? '_' : ch;
      shot(seen, file + "_on_screen.png");
      shot(whole, file + "_whole_redraw.png");
    }
    ++checked;
    // The frame after the comparison is drawn whole again; one more lets partial frames resume.
    frames(2);
    // The gear in one corner, the bell on the other side of the desk.
    auto* gear = match()->find_deep<game::SettingsButtonObject>(BabyMatchScreen::SETTINGS_BUTTON);
    auto* bell = match()->find_deep<eng::BaseButton>("BellButton");
    ASSERT_TRUE(gear && gear->picture_button() && bell);
    EXPECT_TRUE(pointer_lands_on(*gear->picture_button())) << what << ": the gear";
    EXPECT_TRUE(pointer_lands_on(*bell)) << what << ": the bell";
  }
}

}  // namespace
