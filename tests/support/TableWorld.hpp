#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/System.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "GameWorld.hpp"

namespace letter_test {

// 0.35, 0.75 and 2.7 s are whole numbers of these frames.
constexpr double DT = 0.05;
constexpr double EPS = 1e-6;

// A bare match table in the headless game, with the language service running. Elements go onto
// the table as the match screen places them, above a backdrop.
struct TableWorld : test_support::GameWorld {
  explicit TableWorld(const char* os_locale = "en_US") {
    eng::System::set_os_locale_for_tests(std::string(os_locale));
    translations = add_language();
    table = tree().screen_layer().add_child(std::make_unique<eng::Control>());
    table->name = "Table";
    table->size = {1280, 720};
    auto backdrop = std::make_unique<eng::ColorRect>();
    backdrop->size = {1280, 720};
    backdrop->color = eng::Color::rgb(0xE8D1AC);
    backdrop->mouse_filter = eng::MouseFilter::Ignore;
    backdrop->z_index = -100;
    table->add_child(std::move(backdrop));
    harness.step(1, 0.0);
  }
  ~TableWorld() { eng::System::set_os_locale_for_tests(std::nullopt); }

  // An element of a registered kind, built from its layout and put on the table.
  template <class T>
  T* place(eng::Vec2 at = {}) {
    auto node = eng::Layout::factory().create(T::KIND);
    auto* element = dynamic_cast<T*>(node.get());
    if (!element) return nullptr;
    element->position = at;
    table->add_child(std::move(node));
    return element;
  }

  // Steps until the game clock reads `until`, calling `each` after every frame.
  void run_until(double until, const std::function<void()>& each = nullptr) {
    while (now() < until - EPS) {
      harness.step(1, DT);
      if (each) each();
    }
  }
  void run_for(double seconds, const std::function<void()>& each = nullptr) { run_until(now() + seconds, each); }
  void key(int code) {
    tree().push_input(eng::InputEvent::key_event(code, true));
    tree().push_input(eng::InputEvent::key_event(code, false));
    harness.step(1, 0.0);
  }
  // One-shot sounds of this file started under the node.
  static int sounds_under(const eng::Node& node, const std::string& file) {
    int n = 0;
    for (const auto& child : node.children()) {
      auto* player = dynamic_cast<game::OneShotSoundObject*>(child.get());
      n += player && player->sound == file ? 1 : 0;
    }
    return n;
  }

  game::TranslationSingleton* translations = nullptr;
  eng::Control* table = nullptr;
};

}  // namespace letter_test
