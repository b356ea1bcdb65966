#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/HumanParams.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "platform/TempDir.hpp"
#include "render/TestAssets.hpp"

namespace parent_test {

constexpr double DT = 0.05;
constexpr double EPS = 1e-6;

using game::HumanParams;

// The headless game with the language and sound services (settings in a fresh folder; the mixer
// is never pumped, so a sound once started counts as playing for the whole test).
struct ParentWorld {
  ParentWorld() {
    test_support::use_test_assets();
    game::ConfigStorage::use_files(eng::UserFiles(settings_dir.path()));
    game::ConfigStorage::init_config_file_if_need();
    translations = tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
    translations->set_locale(game::TranslationSingleton::LOCALE_EN);
    sound = tree().root().add_child(std::make_unique<game::SoundSingleton>(mixer));
    game::GameElements::register_kinds(eng::Layout::factory());
  }

  eng::SceneTree& tree() { return harness.tree(); }
  double now() { return tree().game_clock().now(); }

  // An element of the game's own kind, put on the screen.
  template <class T>
  T* put() {
    return tree().root().add_child(std::make_unique<T>());
  }
  void run_for(double seconds) {
    const double until = now() + seconds;
    while (now() < until - EPS) harness.step(1, DT);
  }
  void shot(const std::string& file) {
    std::filesystem::create_directories(TM_TEST_SHOT_DIR);
    harness.save_frame(std::string(TM_TEST_SHOT_DIR) + "/" + file);
  }

  testing_support::TempDir settings_dir;
  eng::AudioMixer mixer{TM_TEST_ASSET_DIR};
  eng::Headless harness;
  game::TranslationSingleton* translations = nullptr;
  game::SoundSingleton* sound = nullptr;
};

// A parent of the given looks; blood, height and weight are fixed, the name follows the gender.
inline std::shared_ptr<game::HumanData> person(HumanParams::Gender gender,
                                               HumanParams::SkinColor skin = HumanParams::SkinColor::FAIR,
                                               HumanParams::HairColor hair = HumanParams::HairColor::BLACK,
                                               HumanParams::EyeColor eyes = HumanParams::EyeColor::BROWN,
                                               bool freckles = false) {
  const bool male = gender == HumanParams::Gender::MALE;
  auto blood = std::make_shared<HumanParams::Blood>(HumanParams::BloodType::AB, true);
  return game::HumanData::create(std::string(male ? HumanParams::NAMES_MALE[0] : HumanParams::NAMES_FEMALE[0]),
                                 male ? 182 : 164, male ? 78.5 : 58.25, gender, eyes, hair, skin, blood, freckles);
}

}  // namespace parent_test
