/*
 * Plays the showcase screen as a user would and checks how its controls answer. The fixture opens
 * the screen and runs one frame, after which the tests find nodes by name and click at fixed
 * design coordinates. The layout file is also checked for the names and types that are looked up.
 * Moving a control in the layout means changing the click points here too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/showcase/ShowcaseScreen.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "support/TestAssets.hpp"

namespace {

using eng::LayoutCheck;

class ShowcasePlayTest : public ::testing::Test {
 protected:
  // The screen is fetched after a frame has run, so that the change has taken effect. A fatal
  // failure in SetUp makes the test framework skip the test body, so no test runs with a null
  // screen.
  void SetUp() override {
    test_support::use_test_assets();
    harness.tree().change_screen([] { return std::make_unique<app::ShowcaseScreen>(); });
    harness.step(1);
    screen = harness.tree().current_screen();
    ASSERT_NE(screen, nullptr);
  }

  // The name must belong to a Label on the screen, as the result of the search is used without a
  // check.
  std::string label(const char* name) { return screen->find<eng::Label>(name)->text; }

  eng::Headless harness;
  // Borrowed from the harness's tree, and good only while that screen stays current.
  eng::Node* screen = nullptr;
};

TEST_F(ShowcasePlayTest, LayoutHoldsEveryPartTheCodeFinds) {
  const std::string file = "Showcase.json";
  const auto problems = LayoutCheck::check_folder(
      "showcase", {LayoutCheck::expect<eng::TextureButton>(file, "BellButton", "TextureButton"),
                   LayoutCheck::expect<eng::Label>(file, "BellLabel", "Label"),
                   LayoutCheck::expect<eng::Label>(file, "Status", "Label"),
                   LayoutCheck::expect<eng::Polygon>(file, "Star", "Polygon"),
                   LayoutCheck::expect<eng::PointLight>(file, "Lamp", "PointLight"),
                   LayoutCheck::expect<eng::ToggleButton>(file, "MusicToggle", "ToggleButton"),
                   LayoutCheck::expect<eng::ColorRect>(file, "ShapeA", "ColorRect"),
                   LayoutCheck::expect<eng::ColorRect>(file, "ShapeB", "ColorRect"),
                   LayoutCheck::expect<eng::ColorRect>(file, "ShapeC", "ColorRect"),
                   LayoutCheck::expect<eng::Button>(file, "One", "Button"),
                   LayoutCheck::expect<eng::Button>(file, "Two", "Button")});
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ShowcasePlayTest, ClicksReachTheirButtonsAndTheDisabledOneStaysQuiet) {
  struct Case {
    eng::Vec2 at;
    const char* label;
    std::string expected;
  };
  // The cases share one screen and depend on their order: the second click on the bell expects a
  // count of 2. The click on the disabled button expects the text left by the click before it,
  // which is how its silence is seen.
  const Case cases[] = {
      {{880, 300}, "BellLabel", "Rings: 1 · Звонков: 1"},
      {{880, 300}, "BellLabel", "Rings: 2 · Звонков: 2"},
      {{163, 418}, "Status", "Pressed: Один"},
      {{497, 418}, "Status", "Pressed: Один"},  // Три is disabled
      {{330, 418}, "Status", "Pressed: Two"},
  };
  for (const Case& c : cases) {
    harness.click(c.at);
    harness.step(1);
    EXPECT_EQ(label(c.label), c.expected) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ShowcasePlayTest, MusicToggleFlipsOnEachClick) {
  auto* toggle = screen->find<eng::ToggleButton>("MusicToggle");
  // The toggle has to start checked, or the two expectations below would be the wrong way round.
  ASSERT_TRUE(toggle->checked());
  harness.click({1150, 664});
  EXPECT_FALSE(toggle->checked());
  harness.click({1150, 664});
  EXPECT_TRUE(toggle->checked());
}

}  // namespace
