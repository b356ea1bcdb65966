/*
 * Presses the button with simulated clicks and checks its squash, click report and spring-back
 * against the game clock. The fixture puts a fresh button on the current screen, and each test
 * measures from its first press. One test lets the cycle run through; the other pauses the tree
 * inside the click handler to show that the cycle freezes and later resumes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "support/ShellWorld.hpp"

namespace shell_test {
namespace {

using game::SettingsButtonObject;

class SettingsButtonTest : public ::testing::Test, public ShellWorld {
 protected:
  void SetUp() override {
    start_on("SplashScreen");
    auto node = eng::Layout::factory().create(SettingsButtonObject::KIND);
    node->position = {1160, 24};
    settings = dynamic_cast<SettingsButtonObject*>(tree().current_screen()->add_child(std::move(node)));
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both pointers
    // unchecked.
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->picture_button(), nullptr);
  }
  eng::Vec2 centre() const {
    const eng::Rect r = settings->picture_button()->global_rect();
    return r.pos + r.size * 0.5;
  }
  SettingsButtonObject* settings = nullptr;
};

TEST_F(SettingsButtonTest, SquashesThenTellsAndSpringsBack) {
  eng::TextureButton* button = settings->picture_button();
  std::optional<double> clicked;
  settings->on_click.connect(settings, [&] { clicked = now(); });
  const double t0 = now();
  harness.click(centre());
  EXPECT_TRUE(button->disabled);
  EXPECT_FALSE(clicked);
  run_until(t0 + 0.1);
  EXPECT_FALSE(sound->is_playing(SettingsButtonObject::CLICK_ID));
  run_until(t0 + 0.15);
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(sound->is_playing(SettingsButtonObject::CLICK_ID));
  EXPECT_EQ(settings->child_count(), 2u);
  EXPECT_NEAR(*clicked, t0 + 0.15, EPS);
  EXPECT_DOUBLE_EQ(button->scale.x, 1.0);
  EXPECT_NEAR(button->scale.y, 0.9, 1e-9);
  // This press lands while the button is still disabled. The checks at 0.45 s count from the first
  // press, so they would fail if it restarted the cycle.
  harness.click(centre());
  run_until(t0 + 0.45);
  EXPECT_DOUBLE_EQ(button->scale.y, 1.0);
  EXPECT_FALSE(button->disabled);
}

TEST_F(SettingsButtonTest, StaysSquashedWhileTheOverlayItOpensHoldsThePause) {
  eng::TextureButton* button = settings->picture_button();
  int clicks = 0;
  settings->on_click.connect(settings, [&] {
    ++clicks;
    tree().set_paused(true);
  });
  harness.click(centre());
  run_until(now() + 0.15);
  ASSERT_EQ(clicks, 1);
  run_frames(40);
  EXPECT_NEAR(button->scale.y, 0.9, 1e-9);
  EXPECT_TRUE(button->disabled);
  tree().set_paused(false);
  const double resumed = now();
  run_until(resumed + 0.15);
  // The rest of the cycle still takes its full time: 0.15 s before the pause plus 0.3 s after it
  // gives the unpaused test's 0.45 s.
  EXPECT_NEAR(button->scale.y, 0.9, 1e-9);
  run_until(resumed + 0.3);
  EXPECT_DOUBLE_EQ(button->scale.y, 1.0);
  EXPECT_FALSE(button->disabled);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace shell_test
