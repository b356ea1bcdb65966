#include "app/StartUp.hpp"

#include <memory>

#include "app/showcase/ShowcaseScreen.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/App.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/splash/SplashScreen.hpp"

namespace app {

namespace {

using game::ScreenTransitionSingleton;

// Until the main menu exists, the way out of the splash leads to the engine's showcase.
void stand_in_for_the_menu(eng::ElementFactory& factory) {
  if (factory.has_kind(ScreenTransitionSingleton::MENU_SCREEN)) return;
  factory.register_kind(ScreenTransitionSingleton::MENU_SCREEN, [] {
    if (auto* mixer = eng::AudioMixer::current()) mixer->play_music(ShowcaseScreen::MUSIC, true);
    return std::unique_ptr<eng::Node>(std::make_unique<ShowcaseScreen>());
  });
}

}  // namespace

void StartUp::run(eng::App& app) {
  eng::ElementFactory& kinds = eng::Layout::factory();
  game::GameElements::register_kinds(kinds);
  stand_in_for_the_menu(kinds);

  static eng::AudioMixer mixer(eng::Assets::root());
  app.add_frame_hook([] { mixer.pump(); });

  eng::SceneTree& tree = app.tree();
  // No set-up work of its own; it has to exist before the usage reports listen to it.
  auto* transitions = tree.top_layer().add_child(std::make_unique<ScreenTransitionSingleton>());
  // GameModeSingleton joins here (it needs none of the services above), then AnalyticsSingleton,
  // which listens to the transitions and keeps running while the game is paused.

  transitions->show_first_screen(game::SplashScreen::KIND);
}

}  // namespace app
