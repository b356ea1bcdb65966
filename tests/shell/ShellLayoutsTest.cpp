/*
 * Checks the shell's layout files against the names and types its code relies on, so that a part
 * renamed or retyped in a layout fails here. A table pairs each layout folder with its
 * expectations, and one loop passes every pair to LayoutCheck, which answers with a list of texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/GameElements.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/splash/SplashScreen.hpp"
#include "render/TestAssets.hpp"

namespace {

using eng::LayoutCheck;
using game::GameButton;
using game::ScreenTransitionSingleton;
using game::SettingsButtonObject;
using game::SplashScreen;

// Every part the shell's code looks up by name is in its layout, of the kind the code expects.
TEST(ShellLayouts, HoldEveryPartTheCodeAsksFor) {
  test_support::use_test_assets();
  // The game's own kinds, such as GameButton, are registered before the first folder is checked.
  game::GameElements::register_kinds(eng::Layout::factory());
  const std::string transitions = "ScreenTransitionSingleton.json";
  // Each expectation gives the C++ type as the template argument, then the layout file, the
  // element's name and its kind as text. For the two button widgets the name looked up is the
  // widget's own KIND. A new lookup by name in the shell's code needs a row here.
  const struct {
    const char* folder;
    std::vector<LayoutCheck::Expectation> expected;
  } folders[] = {
      {"global/screen_transition",
       {LayoutCheck::expect<eng::ColorRect>(transitions, ScreenTransitionSingleton::FADE_RECT, "ColorRect"),
        LayoutCheck::expect<eng::Control>(transitions, ScreenTransitionSingleton::TRANSITION_COVER, "Control"),
        LayoutCheck::expect<eng::Control>(transitions, ScreenTransitionSingleton::INPUT_SHIELD, "Control")}},
      {"screens/splash",
       {LayoutCheck::expect<eng::TextureButton>("SplashScreen.json", SplashScreen::PICTURE_BUTTON, "TextureButton"),
        LayoutCheck::expect<eng::Label>("SplashScreen.json", SplashScreen::TITLE_LABEL, "Label")}},
      {"common/widgets/button", {LayoutCheck::expect<GameButton>("GameButton.json", GameButton::KIND, "GameButton")}},
      {"common/widgets/settings_button",
       {LayoutCheck::expect<SettingsButtonObject>("SettingsButtonObject.json", SettingsButtonObject::KIND,
                                                  "SettingsButtonObject"),
        LayoutCheck::expect<eng::TextureButton>("SettingsButtonObject.json", SettingsButtonObject::PICTURE_BUTTON,
                                                "TextureButton")}},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.folder);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // texts returned. The trace adds the folder, and the loop still goes on to the remaining ones.
    EXPECT_EQ(LayoutCheck::check_folder(f.folder, f.expected), std::vector<std::string>{});
  }
}

}  // namespace
