#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/baby_tag/TagDropTarget.hpp"
#include "GameWorld.hpp"

namespace tagtimer_test {

constexpr double EPS = 1e-9;

// A baby figure as far as the tag is concerned: a cot-sized element in the drop group with a drop
// area child, read the way a figure reads it (screen position, size times on-screen scale).
struct StandInBaby : eng::Control, game::TagDropTarget {
  StandInBaby(eng::Vec2 at, eng::Vec2 area_at, eng::Vec2 area_size) {
    name = "StandInBaby";
    position = at;
    size = {160, 240};
    add_to_group(GROUP);
    area = add<eng::Control>();
    area->name = "TagDropArea";
    area->position = area_at;
    area->size = area_size;
  }
  eng::Rect get_tag_drop_rect() const override {
    const eng::Transform2D t = area->global_transform();
    const eng::Vec2 scale{std::hypot(t.a, t.b), std::hypot(t.c, t.d)};
    return {area->global_position(), area->size * scale};
  }
  eng::Control* area = nullptr;
};

// The headless game with an empty table screen for the name tag and the day timer.
struct TagTimerWorld : test_support::GameWorld {
  TagTimerWorld() {
    table = tree().screen_layer().add<eng::Node>("Table");
    harness.step(1, 0.0);
  }

  void step(int frames, double dt) { harness.step(frames, dt); }

  template <class T>
  T* put(std::unique_ptr<T> node) {
    T* raw = table->add_child(std::move(node));
    harness.step(1, 0.0);
    return raw;
  }


  eng::Node* table = nullptr;
};

}  // namespace tagtimer_test
