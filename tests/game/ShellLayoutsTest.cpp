#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "game/GameElements.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "support/TestAssets.hpp"

namespace {

using eng::LayoutCheck;
using game::ScreenTransitionSingleton;

// The transition service takes its screens at construction, so it is checked by hand.
TEST(ShellLayouts, TransitionLayoutHoldsEveryPartTheCodeAsksFor) {
  test_support::use_test_assets();
  const std::string transitions = "ScreenTransitionSingleton.json";
  const std::vector<LayoutCheck::Expectation> expected = {
      LayoutCheck::expect<eng::ColorRect>(transitions, ScreenTransitionSingleton::FADE_RECT, "ColorRect"),
      LayoutCheck::expect<eng::Control>(transitions, ScreenTransitionSingleton::TRANSITION_COVER, "Control"),
      LayoutCheck::expect<eng::Control>(transitions, ScreenTransitionSingleton::INPUT_SHIELD, "Control")};
  EXPECT_EQ(LayoutCheck::check_folder("global/screen_transition", expected), std::vector<std::string>{});
}

// Every registered element builds from its layout and holds the parts it declares, of their kinds;
// every layout file of the game builds with known kinds.
TEST(ShellLayouts, EveryElementHoldsItsDeclaredParts) {
  test_support::use_test_assets();
  game::GameElements::register_kinds(eng::Layout::factory());
  EXPECT_EQ(LayoutCheck::check_kinds(eng::Layout::factory()), std::vector<std::string>{});
  EXPECT_EQ(LayoutCheck::check_folder("", {}), std::vector<std::string>{});
}

}  // namespace
