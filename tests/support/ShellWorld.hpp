#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ClipPlayer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/GameElements.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "GameWorld.hpp"

namespace shell_test {

using Transitions = game::ScreenTransitionSingleton;

// 0.3, 1.3 and 2.05 s are whole numbers of these frames.
constexpr double DT = 0.05;
constexpr double EPS = 1e-6;

// One set-up of a screen: which, when, and whether the fade was clearing at that moment.
struct SetUp {
  std::string kind;
  double at;
  bool during_fade_from_black;
};

// A screen that notes its set-up and, as the match screen does, waits once for the end of the
// transition that brought it.
struct ProbeScreen : eng::Node {
  ProbeScreen(std::string k, std::vector<SetUp>* log) : eng::Node(k), kind(std::move(k)), setups(log) {}
  std::string kind;
  std::vector<SetUp>* setups;
  // When it heard on_transition_finished, and whether the fade was still playing then.
  double heard_at = -1.0;
  bool heard_during_clip = false;

  void ready() override {
    setups->push_back({kind, tree()->game_clock().now(), clip_playing(Transitions::FADE_FROM_BLACK)});
    start(wait_for_the_end());
  }
  eng::Task wait_for_the_end() {
    co_await Transitions::instance()->on_transition_finished.next();
    heard_at = tree()->game_clock().now();
    heard_during_clip = clip_playing(Transitions::FADE_FROM_BLACK);
  }
  static bool clip_playing(const char* clip) {
    auto* player = Transitions::instance()->find<eng::ClipPlayer>(Transitions::ANIMATION_PLAYER);
    return player->is_playing() && player->current_clip() == clip;
  }
};

// The headless game with the transition service in its top layer. Screens are the game's own kinds, except those named in `probes`, which note
// their set-ups instead.
struct ShellWorld : test_support::GameWorld {
  explicit ShellWorld(std::vector<std::string> probes = {"SplashScreen", Transitions::MENU_SCREEN,
                                                         Transitions::BABY_MATCH_SCREEN, "EndingSlideScreen"}) {
    for (const std::string& kind : eng::Layout::factory().kinds()) {
      screens.register_kind(kind, [kind] { return eng::Layout::factory().create(kind); });
    }
    for (const std::string& kind : probes) {
      screens.register_kind(kind, [this, kind] { return std::unique_ptr<eng::Node>(std::make_unique<ProbeScreen>(kind, &setups)); });
    }
    transitions = tree().top_layer().add_child(std::make_unique<Transitions>(&screens));
    transitions->on_transition_finished.connect(transitions, [this] { finished.push_back(now()); });
  }

  eng::Node* part(const char* name) { return transitions->find_node(name); }
  eng::Node* cover() { return part(Transitions::TRANSITION_COVER); }

  // Puts `kind` up as the current screen and forgets its set-up.
  void start_on(const std::string& kind) {
    transitions->show_first_screen(kind);
    harness.step(1, 0.0);
    setups.clear();
  }
  // Steps until the game clock reads `until`, calling `each` after every frame.
  void run_until(double until, const std::function<void()>& each = nullptr) {
    while (now() < until - EPS) {
      harness.step(1, DT);
      if (each) each();
    }
  }
  // Steps frames of the real clock only (while the game is paused).
  void run_frames(int frames) { harness.step(frames, DT); }

  eng::ElementFactory screens;
  Transitions* transitions = nullptr;
  std::vector<SetUp> setups;
  std::vector<double> finished;
};

}  // namespace shell_test
