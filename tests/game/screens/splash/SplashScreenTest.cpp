/*
 * Checks how the splash gives way to the menu, by its own timer or by a press, and which title it
 * shows on each platform. The fixture is also the world, so the tests step its clock and read its
 * records of set-ups and finished transitions directly. Each test starts the splash itself, after
 * whatever it has to prepare.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Timer.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Label.hpp"
#include "game/screens/splash/SplashScreen.hpp"
#include "support/ShellWorld.hpp"

namespace shell_test {
namespace {

using game::SplashScreen;

// The real splash screen, leading to a probe menu.
class SplashScreenTest : public ::testing::Test, public ShellWorld {
 protected:
  SplashScreenTest() : ShellWorld({Transitions::MENU_SCREEN}) {}
  // The platform name is global and would outlast the test; clearing it here also covers a test
  // that an ASSERT ended early.
  void TearDown() override { eng::System::set_platform_name_for_tests(std::nullopt); }

  // Null once the menu has taken over, so look up the splash's parts before the fade is through.
  SplashScreen* splash() { return dynamic_cast<SplashScreen*>(tree().current_screen()); }
  // When the fade rectangle first showed, stepping to `until`.
  std::optional<double> fade_start(double until) {
    std::optional<double> seen;
    // The callback only runs while stepping, so a fade already showing is caught here first. The
    // result stays empty if none shows by `until`.
    if (part(Transitions::FADE_RECT)->visible) seen = now();
    run_until(until, [&] {
      if (!seen && part(Transitions::FADE_RECT)->visible) seen = now();
    });
    return seen;
  }
  // The fade starts on the press's own frame; a press takes no time.
  void press_picture() { harness.click({640, 600}); }
};

TEST_F(SplashScreenTest, LeadsToTheMenuByItselfAfterItsDuration) {
  start_on(SplashScreen::KIND);
  ASSERT_NE(splash(), nullptr);
  const std::optional<double> started = fade_start(6.0);
  ASSERT_TRUE(started);
  EXPECT_NEAR(*started, SplashScreen::DURATION, EPS);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].kind, Transitions::MENU_SCREEN);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SplashScreenTest, APressSkipsTheWaitAndStopsTheTimer) {
  start_on(SplashScreen::KIND);
  auto* timer = splash()->find<eng::Timer>(SplashScreen::SKIP_TIMER);
  int timeouts = 0;
  // Counts timeouts up to 8.0 s, well past the 6.0 s within which the unskipped splash leads on.
  timer->timeout.connect(timer, [&] { ++timeouts; });
  run_until(1.0);
  EXPECT_FALSE(part(Transitions::FADE_RECT)->visible);
  press_picture();
  EXPECT_TRUE(part(Transitions::FADE_RECT)->visible);
  EXPECT_TRUE(timer->is_stopped());
  // Further presses land on the fade, which takes them: the menu is set up once.
  run_until(1.2);
  press_picture();
  run_until(8.0);
  EXPECT_EQ(timeouts, 0);
  ASSERT_EQ(setups.size(), 1u);
  // Counted from the first press at 1.0; the one at 1.2 neither restarts nor delays the fade.
  EXPECT_NEAR(setups[0].at, 1.0 + Transitions::FADE_DURATION, EPS);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SplashScreenTest, TitleIsTheStoreNameOnANativePhone) {
  const struct {
    const char* platform;
    const char* title;
  } cases[] = {
      {"Android", "Brevantor"}, {"iOS", "Brevantor"}, {"Windows", "Tallowmere"},
      {"macOS", "Tallowmere"},  {"Linux", "Tallowmere"}, {"Web", "Tallowmere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    // Set before the splash starts, and the splash is started anew for each case, so its title is
    // made under that name.
    eng::System::set_platform_name_for_tests(std::string(c.platform));
    start_on(SplashScreen::KIND);
    auto* title = splash()->find<eng::Label>(SplashScreen::TITLE_LABEL);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->shown_text(), c.title);
  }
}

}  // namespace
}  // namespace shell_test
