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
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "GameWorld.hpp"

namespace parent_test {

constexpr double DT = 0.05;
constexpr double EPS = 1e-6;

using game::HumanParams;

// The headless game with the language service in English.
struct ParentWorld : test_support::GameWorld {
  ParentWorld() {
    translations = add_language();
    translations->set_locale(game::TranslationSingleton::LOCALE_EN);
  }

  // An element of the game's own kind, put on the screen.
  template <class T>
  T* put() {
    return tree().root().add_child(std::make_unique<T>());
  }
  void run_for(double seconds) {
    const double until = now() + seconds;
    while (now() < until - EPS) harness.step(1, DT);
  }

  game::TranslationSingleton* translations = nullptr;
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
