#include "app/StartUp.hpp"

#include <memory>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/splash/SplashScreen.hpp"

namespace app {

void StartUp::run(eng::App& app) {
  // Body text in DejaVu, which covers Latin and Cyrillic alike; titles name their own face.
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  eng::ElementFactory& kinds = eng::Layout::factory();
  game::GameElements::register_kinds(kinds);

  // The app keeps the mixer for the run, past the last screen and the services that play on it.
  eng::AudioMixer& mixer = app.keep(std::make_unique<eng::AudioMixer>(eng::Assets::root()));
  app.add_frame_hook([&mixer] { mixer.pump(); });

  // Each service is set up as it enters the tree, so the order here is the order of set-ups.
  eng::SceneTree& tree = app.tree();
  // First: it creates the settings file when it is missing and picks the language before any
  // screen shows a text.
  tree.root().add_child(std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
  // After the language service, so that its saved music and sound states are written back even
  // on the very first start.
  tree.root().add_child(std::make_unique<game::SoundSingleton>(mixer));
  // No set-up work of its own; it has to exist before the usage reports listen to it.
  auto* transitions = tree.top_layer().add_child(std::make_unique<game::ScreenTransitionSingleton>());
  // Needs none of the services above; it makes its mode controllers as it is made.
  tree.root().add_child(std::make_unique<game::GameModeSingleton>());
  // AnalyticsSingleton joins here: it listens to the transitions and keeps running while the game
  // is paused.

  transitions->show_first_screen(game::SplashScreen::KIND);
}

}  // namespace app
