#pragma once

#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "platform/TempDir.hpp"
#include "render/TestAssets.hpp"

namespace baby_test {

// The headless game with the language service in English and the sound service (settings in a
// fresh folder), the game's kinds registered, stepped by hand on the pausable clock. The mixer is
// never pumped: a sound once started counts as playing until its player is released.
struct BabyWorld {
  static constexpr double DT = 0.01;

  BabyWorld() {
    test_support::use_test_assets();
    game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
    eng::System::set_os_locale_for_tests(std::string("en_US"));
    game::GameElements::register_kinds(eng::Layout::factory());
    translations = tree().root().add_child(std::make_unique<game::TranslationSingleton>(
        std::string(TM_TEST_SOURCE_DIR) + "/src/game/" + game::TranslationSingleton::TABLE));
    sound = tree().root().add_child(std::make_unique<game::SoundSingleton>(mixer));
  }
  ~BabyWorld() { eng::System::set_os_locale_for_tests(std::nullopt); }

  template <class T>
  T* add() {
    return add<T>(tree().root());
  }
  template <class T>
  T* add(eng::Node& parent) {
    return dynamic_cast<T*>(parent.add_child(eng::Layout::factory().create(T::KIND)));
  }
  eng::SceneTree& tree() { return harness.tree(); }
  double now() { return tree().game_clock().now(); }
  void step(int frames = 1) { harness.step(frames, DT); }
  // Steps until the pausable clock has moved on by `seconds`.
  void run(double seconds) {
    const double until = now() + seconds - 1e-9;
    while (now() < until) harness.step(1, DT);
  }
  // Saves the frame for a look by eye.
  void shot(const std::string& file) {
    std::filesystem::create_directories(TM_TEST_SHOT_DIR);
    harness.save_frame(std::string(TM_TEST_SHOT_DIR) + "/" + file);
  }

  testing_support::TempDir settings;
  eng::AudioMixer mixer{TM_TEST_ASSET_DIR};
  eng::Headless harness;
  game::TranslationSingleton* translations = nullptr;
  game::SoundSingleton* sound = nullptr;
};

inline std::shared_ptr<game::HumanData> person(const char* name, game::HumanParams::Gender gender, int height,
                                               double weight, game::HumanParams::BloodType type, bool rh) {
  auto p = std::make_shared<game::HumanData>();
  p->name = name;
  p->gender = gender;
  p->height = height;
  p->weight = weight;
  p->blood = std::make_shared<game::HumanParams::Blood>(type, rh);
  return p;
}

}  // namespace baby_test
