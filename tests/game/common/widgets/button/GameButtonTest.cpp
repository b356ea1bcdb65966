/*
 * Presses real game buttons with a simulated pointer and looks at them at chosen moments of the
 * press. A press calls the handler at once, then disables the button while it shrinks and springs
 * back, and the tests rely on that sequence being over 0.4 s after the click. Buttons are built
 * from layout entries and hung under the current screen or an overlay, which decides whether a
 * pause stops them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/System.hpp"
#include "engine/ui/Layout.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "support/ShellWorld.hpp"

namespace shell_test {
namespace {

using game::GameButton;

// Game buttons on a screen whose handlers count the presses that reach them.
class GameButtonTest : public ::testing::Test, public ShellWorld {
 protected:
  // The platform name is set for the whole process, so without this reset a later test would run
  // with the last one set here.
  void TearDown() override { eng::System::set_platform_name_for_tests(std::nullopt); }

  // The parent takes the button over, and the returned pointer is null if the layout built
  // something else. The handler writes through handled, so that counter must outlive the presses.
  GameButton* add_button(eng::Node& parent, const std::string& background, eng::Vec2 at, int* handled = nullptr) {
    const nlohmann::json entry = {{"kind", GameButton::KIND}, {"text", background}, {"background", background},
                                  {"position", {at.x, at.y}}};
    auto* button = dynamic_cast<GameButton*>(parent.add_child(eng::Layout::build(entry)));
    if (button && handled) button->pressed.connect(button, [handled] { ++*handled; });
    return button;
  }
  // Starts the splash screen on the first call and hands out the running screen afterwards.
  eng::Node& screen() {
    if (!tree().current_screen()) {
      start_on("SplashScreen");
    }
    return *tree().current_screen();
  }
  static eng::Vec2 centre(const GameButton& b) { return b.global_rect().pos + b.global_rect().size * 0.5; }
  // Reads whatever style is current, so it gives the disabled one only while the button is
  // disabled.
  std::string disabled_style(const GameButton& b) { return b.current_style().texture.path(); }
  // Looks at direct children only, and of those counts only the players that hold the click sound.
  static int clicks_under(const eng::Node& node) {
    int n = 0;
    for (const auto& child : node.children()) {
      auto* player = dynamic_cast<game::OneShotSoundObject*>(child.get());
      n += player && player->sound == GameButton::CLICK_SOUND ? 1 : 0;
    }
    return n;
  }
};

TEST_F(GameButtonTest, ASecondPressWithinTheSequenceNeverReachesTheScreen) {
  int handled = 0;
  GameButton* button = add_button(screen(), "GREEN", {480, 300}, &handled);
  ASSERT_NE(button, nullptr);
  // Taken before the click, so the later times count from the press itself.
  const double t0 = now();
  harness.click(centre(*button));
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(button->disabled);
  // Halfway through the sequence, where the second click has to be lost.
  run_until(t0 + 0.2);
  harness.click(centre(*button));
  EXPECT_EQ(handled, 1);
  run_until(t0 + 0.4);
  EXPECT_FALSE(button->disabled);
  harness.click(centre(*button));
  EXPECT_EQ(handled, 2);
}

TEST_F(GameButtonTest, PressSquashesHoldsAndSpringsBack) {
  GameButton* button = add_button(screen(), "GREEN", {480, 300});
  const double t0 = now();
  harness.click(centre(*button));
  struct Point {
    double at;
    double scale;
    bool disabled;
  };
  // Down to 0.9 by 0.15 s, still held there at 0.25 s, back to full size and enabled again at 0.4
  // s.
  const Point points[] = {{0.15, 0.9, true}, {0.25, 0.9, true}, {0.4, 1.0, false}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.at);
    run_until(t0 + p.at);
    EXPECT_NEAR(button->scale.x, p.scale, 1e-9);
    EXPECT_NEAR(button->scale.y, p.scale, 1e-9);
    EXPECT_EQ(button->disabled, p.disabled);
  }
  // Sprung back, it looks as it did before the press once the pointer has gone.
  harness.move({5, 5});
  EXPECT_EQ(button->current_style().texture.path(), "common/widgets/button/style_box_flat_button_green_normal.png");
  EXPECT_FALSE(button->has_focus());
  // The pivot sits in the middle, so the button shrinks towards its centre and not towards a
  // corner.
  EXPECT_NEAR(button->pivot.x, button->size.x / 2, 1e-9);
  EXPECT_NEAR(button->pivot.y, button->size.y / 2, 1e-9);
}

TEST_F(GameButtonTest, TwoButtonsPressedCloseTogetherBothReachTheirHandlers) {
  int left = 0, right = 0;
  GameButton* a = add_button(screen(), "GREEN", {200, 300}, &left);
  GameButton* b = add_button(screen(), "BIEGE", {760, 300}, &right);
  harness.click(centre(*a));
  // The first button is still in its own sequence here, which must not block the second.
  run_until(now() + 0.05);
  harness.click(centre(*b));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  run_until(now() + 0.15);
  // About 0.2 s after the first press and 0.15 s after the second, both buttons are still
  // squashed.
  EXPECT_LT(a->scale.x, 1.0);
  EXPECT_LT(b->scale.x, 1.0);
  // One click sounds, attached to the first button; the second was asked for while it played.
  EXPECT_EQ(sound->playing_ids(), std::vector<std::string>{GameButton::CLICK_ID});
  EXPECT_EQ(clicks_under(*a), 1);
  EXPECT_EQ(clicks_under(*b), 0);
}

TEST_F(GameButtonTest, DisabledLookIsBiegesOwnOrTheThemes) {
  const struct {
    const char* background;
    const char* disabled;
  } cases[] = {
      {"GREEN", "common/widgets/button/style_box_flat_button_disabled.png"},
      {"BIEGE", "common/widgets/button/style_box_flat_button_biege_disabled.png"},
      {"GREEN_BRIGHT", "common/widgets/button/style_box_flat_button_disabled.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    GameButton* button = add_button(screen(), c.background, {480, 300});
    // The click is what disables the button, so the look is read during the press.
    harness.click(centre(*button));
    ASSERT_TRUE(button->disabled);
    EXPECT_EQ(disabled_style(*button), c.disabled);
    EXPECT_EQ(button->current_text_color(), (eng::Color{0, 0, 0, 1}));
    // Longer than the sequence, so the press is over before the button goes.
    run_until(now() + 0.5);
    button->queue_free();
    // One step with no time passing, before the next round puts a button in the same place.
    harness.step(1, 0.0);
  }
}

TEST_F(GameButtonTest, TextSizeFollowsThePlatform) {
  const struct {
    const char* platform;
    int size;
  } cases[] = {{"Android", 36}, {"iOS", 36}, {"Windows", 22}, {"macOS", 22}, {"Linux", 22}, {"Web", 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    // Set before the button is built, so that its own font size can be compared as well as the
    // static one.
    eng::System::set_platform_name_for_tests(std::string(c.platform));
    EXPECT_EQ(GameButton::get_font_size(), c.size);
    GameButton* button = add_button(screen(), "GREEN", {480, 300});
    EXPECT_DOUBLE_EQ(button->font_size, c.size);
    button->queue_free();
  }
}

// Buttons of the game freeze with the pause; buttons of something that runs while paused (the
// pause overlay) finish their press on the clock that keeps running.
TEST_F(GameButtonTest, PressRunsOnTheClockItsOwnerLivesBy) {
  eng::Node& overlay = *tree().top_layer().add<eng::Node>("Overlay");
  // Keeps the overlay running through the pause, and its button with it.
  overlay.process_mode = eng::ProcessMode::Always;
  int handled = 0;
  GameButton* in_overlay = add_button(overlay, "BIEGE", {480, 300}, &handled);
  GameButton* in_game = add_button(screen(), "GREEN", {480, 500});

  harness.click(centre(*in_game));
  // The pause then catches this button partway through its press.
  run_until(now() + 0.1);
  tree().set_paused(true);
  const eng::Vec2 frozen = in_game->scale;
  harness.click(centre(*in_overlay));
  EXPECT_EQ(handled, 1);
  run_frames(8);  // 0.4 s of the real clock
  EXPECT_FALSE(in_overlay->disabled);
  EXPECT_DOUBLE_EQ(in_overlay->scale.x, 1.0);
  EXPECT_TRUE(in_game->disabled);
  // Neither the scale nor the disabled state may move while the game is paused.
  EXPECT_EQ(in_game->scale.x, frozen.x);
  harness.click(centre(*in_overlay));
  EXPECT_EQ(handled, 2);

  tree().set_paused(false);
  // 0.1 s before the pause and 0.3 s after it make up the full 0.4 s, so the press goes on from
  // where it stopped.
  run_until(now() + 0.3);
  EXPECT_FALSE(in_game->disabled);
  EXPECT_DOUBLE_EQ(in_game->scale.x, 1.0);
}

}  // namespace
}  // namespace shell_test
