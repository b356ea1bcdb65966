#pragma once

#include <filesystem>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace test_support {

// The headless game from the baked assets, with the game's kinds registered, its settings in a
// fresh folder and the sound service on the dummy audio device. The mixer is never pumped, so a
// sound once started counts as playing until its player is released. Each area's world adds what
// its elements need on top. (Built once, in the shared test code: a change to the settings'
// header recompiles this, not every test that uses a world.)
struct GameWorld {
  GameWorld();

  eng::SceneTree& tree() { return harness.tree(); }
  double now() { return tree().game_clock().now(); }

  // The language service, reading its table from the baked assets, or from `table`.
  game::TranslationSingleton* add_language();
  game::TranslationSingleton* add_language(const std::string& table);

  static eng::Vec2 centre(const eng::Control& c) { return c.global_rect().pos + c.global_rect().size * 0.5; }
  static eng::Vec2 centre(const eng::Control* c) { return centre(*c); }

  // Saves the frame as it looks now for a look by eye, beside the build in the folder of the
  // calling test (the default is read where the call is written).
  void shot(const std::string& file, const std::string& folder = TM_TEST_SHOT_DIR) {
    std::filesystem::create_directories(folder);
    harness.save_frame(folder + "/" + file);
  }

  testing_support::TempDir settings_dir;
  eng::AudioMixer mixer;
  eng::Headless harness;
  game::SoundSingleton* sound = nullptr;
};

}  // namespace test_support
