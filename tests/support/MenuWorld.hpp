#pragma once

#include <memory>
#include <string>

#include "engine/platform/System.hpp"
#include "engine/render/Assets.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "ShellWorld.hpp"

namespace menu_test {

using game::BabyMatchScreen;
using game::DayData;
using game::GameModeSingleton;
using game::MenuScreen;
using shell_test::Transitions;

// The shell with the language service and the game modes; the real main menu, and probes that
// only note their set-up for the screens that come after it. The day slot starts empty and the
// build features as the build has them.
struct MenuWorld : shell_test::ShellWorld {
  MenuWorld() : shell_test::ShellWorld({Transitions::BABY_MATCH_SCREEN, "EndingSlideScreen"}) {
    eng::System::set_feature_for_tests("web", std::nullopt);
    eng::System::set_feature_for_tests("debug", std::nullopt);
    BabyMatchScreen::day_data = nullptr;
    language = tree().root().add_child(std::make_unique<game::TranslationSingleton>(
        eng::Assets::path(game::TranslationSingleton::TABLE)));
    modes = tree().root().add_child(std::make_unique<GameModeSingleton>());
  }
  ~MenuWorld() {
    eng::System::set_feature_for_tests("web", std::nullopt);
    eng::System::set_feature_for_tests("debug", std::nullopt);
    BabyMatchScreen::day_data = nullptr;
  }

  MenuScreen* menu() { return dynamic_cast<MenuScreen*>(tree().current_screen()); }
  int day() { return modes->endless().day(); }
  std::shared_ptr<DayData> slot() { return BabyMatchScreen::day_data; }

  // Lets every transition under way run to its end.
  void settle() {
    run_until(now() + 0.05);
    while (transitions->is_transition_running()) run_until(now() + 0.05);
  }
  // A visit to the menu (set up anew, as after Back to menu), ending with an endless day started
  // from it; the new day's data.
  std::shared_ptr<DayData> start_endless_from_menu() {
    start_on(Transitions::MENU_SCREEN);
    EXPECT_TRUE(modes->start_endless());
    settle();
    return slot();
  }
  // The results panel's Continue on the day now in the slot: the next day, through the fade.
  std::shared_ptr<DayData> continue_to_next_day() {
    slot()->on_match_end_callback()->on_continue_callback();
    settle();
    return slot();
  }

  game::TranslationSingleton* language = nullptr;
  GameModeSingleton* modes = nullptr;
};

}  // namespace menu_test
