#include <gtest/gtest.h>

#include <memory>

#include "app/StartUp.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/app/Headless.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "game/screens/splash/SplashScreen.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

// The game as it starts: the services set up in the order their set-ups need, the splash screen
// on the very first frame, and the fade after it leading to the main menu.
TEST(StartUp, ServicesThenTheSplashOnTheFirstFrame) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  eng::SceneTree& tree = harness.tree();

  // The settings file exists by the time the sound service writes its states into it.
  EXPECT_TRUE(settings.get(game::ConfigStorage::FILE_NAME).find("music") != std::string::npos);
  ASSERT_NE(game::TranslationSingleton::instance(), nullptr);
  ASSERT_NE(game::SoundSingleton::instance(), nullptr);
  ASSERT_NE(game::ScreenTransitionSingleton::instance(), nullptr);
  ASSERT_NE(game::GameModeSingleton::instance(), nullptr);
  EXPECT_LT(game::TranslationSingleton::instance()->index_in_parent(),
            game::SoundSingleton::instance()->index_in_parent());
  EXPECT_EQ(game::ScreenTransitionSingleton::instance()->parent(), &tree.top_layer());

  harness.step(1, 0.05);
  EXPECT_NE(dynamic_cast<game::SplashScreen*>(tree.current_screen()), nullptr);
  EXPECT_TRUE(game::SoundSingleton::instance()->music_track().empty());

  harness.step(100, 0.05);
  EXPECT_NE(dynamic_cast<game::MenuScreen*>(tree.current_screen()), nullptr);
  EXPECT_EQ(game::SoundSingleton::instance()->music_track(), game::SoundSingleton::MUSIC_MENU_MAIN);
}

}  // namespace
