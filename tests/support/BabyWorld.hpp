/*
 * Gives tests a game world with a language service, helpers to add elements by kind and step time,
 * and a maker of human records. The base world is built first, so the kinds are registered before
 * add() asks the factory for one.
 */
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
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "GameWorld.hpp"

namespace baby_test {

// The headless game with the language service in English, stepped by hand on the pausable clock.
struct BabyWorld : test_support::GameWorld {
  static constexpr double DT = 0.01;

  BabyWorld() {
    // The faked locale is process-wide, so the destructor takes it back.
    eng::System::set_os_locale_for_tests(std::string("en_US"));
    translations = add_language(std::string(TM_TEST_SOURCE_DIR) + "/src/game/" + game::TranslationSingleton::TABLE);
  }
  ~BabyWorld() { eng::System::set_os_locale_for_tests(std::nullopt); }

  template <class T>
  T* add() {
    return add<T>(tree().root());
  }
  template <class T>
  T* add(eng::Node& parent) {
    // The cast gives null when the factory's element for this KIND is not a T.
    return dynamic_cast<T*>(parent.add_child(eng::Layout::factory().create(T::KIND)));
  }
  void step(int frames = 1) { harness.step(frames, DT); }
  // Steps until the pausable clock has moved on by `seconds`.
  void run(double seconds) {
    // The small margin absorbs rounding: three steps of 0.01 may sum to just under 0.03, which
    // would cost a fourth step. The clock must not be paused, or the loop never ends.
    const double until = now() + seconds - 1e-9;
    while (now() < until) harness.step(1, DT);
  }
  game::TranslationSingleton* translations = nullptr;
};

inline std::shared_ptr<game::HumanData> person(const char* name, game::HumanParams::Gender gender, int height,
                                               double weight, game::HumanParams::BloodType type, bool rh) {
  // Fields not set here keep the defaults of HumanData.
  auto p = std::make_shared<game::HumanData>();
  p->name = name;
  p->gender = gender;
  p->height = height;
  p->weight = weight;
  p->blood = std::make_shared<game::HumanParams::Blood>(type, rh);
  return p;
}

}  // namespace baby_test
