#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneTree.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/Tween.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/common/widgets/settings_menu/overlay/SettingsOverlayObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "ShellWorld.hpp"

namespace settings_test {

using game::SettingsMenuObject;
using game::SettingsOverlayObject;
using game::TranslationSingleton;
using shell_test::DT;
using shell_test::EPS;

// The shell's headless game with the language service beside the sound service.
struct SettingsWorld : shell_test::ShellWorld {
  SettingsWorld() {
    language = tree().root().add_child(
        std::make_unique<TranslationSingleton>(eng::Assets::path(TranslationSingleton::TABLE)));
  }

  double real_now() { return tree().real_clock().now(); }
  // Steps frames until the real clock reads `until` (the clock that runs while paused).
  void run_real_until(double until) {
    while (real_now() < until - EPS) harness.step(1, DT);
  }

  // A new settings card on the current screen, built from the layout entry `entry` as a holder's
  // layout would hold it.
  SettingsMenuObject* add_menu(const std::string& entry = R"({"kind": "SettingsMenuObject", "position": [360, 45]})") {
    auto node = eng::Layout::build(nlohmann::json::parse(entry));
    return dynamic_cast<SettingsMenuObject*>(tree().current_screen()->add_child(std::move(node)));
  }
  // The ward's picture behind whatever the test puts on the screen, as a day's table would be.
  void add_ward_backdrop() {
    auto* picture = tree().current_screen()->add<eng::TextureRect>();
    picture->name = "Ward";
    picture->size = {1280, 720};
    picture->set_texture("screens/splash/img_splash.png");
  }

  template <class T = eng::Control>
  static T* part(eng::Node* holder, const char* name) {
    return holder->find<T>(name);
  }
  static eng::Vec2 centre(const eng::Control* control) {
    const eng::Rect r = control->global_rect();
    return r.pos + r.size * 0.5;
  }
  void click(const eng::Control* control) { harness.click(centre(control)); }
  // A stroke of a real keyboard's key, through the window's events.
  void press_key(int key) { harness.key(key); }
  void focus(bool gained) {
    harness.app().inject(gained ? eng::InputEvent::focus_in() : eng::InputEvent::focus_out());
    harness.step(1, 0.0);
  }

  TranslationSingleton* language = nullptr;
};

}  // namespace settings_test

namespace settings_test {

// A day under way on the match screen, with the pause overlay as the screen would hold it: a
// stand-in for the day timer (a countdown on the game clock) and for the table's animations (a
// slow tween), so the tests can tell whether the day stands still.
struct OverlayWorld : SettingsWorld {
  static constexpr double DAY_LENGTH = 60.0;

  OverlayWorld() {
    start_on(shell_test::Transitions::BABY_MATCH_SCREEN);
    screen = tree().current_screen();
    add_ward_backdrop();
    day_timer = screen->add<eng::Timer>("DayTimer");
    day_timer->start(DAY_LENGTH);
    mover = screen->add<eng::Node>("TableAnimation");
    screen->create_tween()->to(mover, eng::Prop::PositionX, 1000.0, 100.0);
    auto node = eng::Layout::build(nlohmann::json::parse(R"({"kind": "SettingsOverlayObject", "z": 10})"));
    overlay = dynamic_cast<SettingsOverlayObject*>(screen->add_child(std::move(node)));
    blackout = overlay->find<eng::ColorRect>(SettingsOverlayObject::BLACKOUT);
    harness.step(1, 0.0);
  }

  SettingsMenuObject* menu() const { return overlay->settings_menu(); }
  double menu_y() const { return menu()->global_position().y; }
  double blackout_alpha() const { return blackout->self_modulate.a; }
  // Where the card rests when open and where it waits out of sight.
  double open_y() const { return 45.0; }
  double hidden_y() const { return 45.0 - 720.0; }
  // Opens the overlay and waits until it is open.
  void open() {
    overlay->appear();
    run_real_until(real_now() + 1.0);
  }

  eng::Node* screen = nullptr;
  eng::Timer* day_timer = nullptr;
  eng::Node* mover = nullptr;
  SettingsOverlayObject* overlay = nullptr;
  eng::ColorRect* blackout = nullptr;
};

}  // namespace settings_test
