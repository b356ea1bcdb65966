/*
 * Drives the pause overlay through HIDDEN, OPENING, OPEN, CLOSING and back to HIDDEN, with LEAVING
 * as an end that nothing here returns from. Esc, focus loss and the card's two buttons are checked
 * against _state first; then a coroutine sets the next state and waits on _animate(). The tree's
 * pause is set as an opening begins and lifted when a closing has ended, so it spans both
 * animations. ready() must have measured the card before the first opening.
 */
#include "game/common/widgets/settings_menu/overlay/SettingsOverlayObject.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace game {

SettingsOverlayObject::SettingsOverlayObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
  // Its own animations and its card's presses go on while the game stands still.
  process_mode = eng::ProcessMode::Always;
  visible = false;
}

void SettingsOverlayObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_settings_menu) {
    // Screen points, measured once while the card lies where the layout put it: a card resting at
    // y = 200 waits at y = -520. A later move of its resting place is not picked up.
    _settings_original_pos = _settings_menu->global_position();
    _settings_target_pos = _settings_original_pos + eng::Vec2{0.0, HIDDEN_OFFSET_Y};
    if (GameButton* button = _settings_menu->continue_button()) {
      button->pressed.connect(this, &SettingsOverlayObject::_on_continue_pressed);
    }
    if (GameButton* button = _settings_menu->back_to_menu_button()) {
      button->pressed.connect(this, &SettingsOverlayObject::_on_back_to_menu_pressed);
    }
  }
  tree()->focus_changed.connect(this, &SettingsOverlayObject::_on_focus_changed);
}

void SettingsOverlayObject::appear() {
  if (_state != State::HIDDEN || !is_inside_tree()) return;
  start(_appear());
}

eng::Task SettingsOverlayObject::_appear() {
  _state = State::OPENING;
  visible = true;
  tree()->set_paused(true);
  if (_blackout) _blackout->self_modulate.a = 0.0f;
  // The card goes up before the blackout step starts, as it would otherwise show at its resting
  // place for that half second.
  _place_menu(_settings_target_pos);
  co_await _animate(1.0, _settings_original_pos);
  _state = State::OPEN;
}

eng::Task SettingsOverlayObject::_animate(double opacity, eng::Vec2 menu_position) {
  // Made anew for each use; the two steps run one after the other.
  eng::Tween* tween = create_tween();
  tween->set_process_mode(eng::ProcessMode::Always);
  if (_blackout) {
    tween->to(_blackout, eng::Prop::SelfModulateAlpha, opacity, ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In);
  } else {
    // A missing part is replaced by an equally long wait, so an opening or closing takes 0.5 + 0.5
    // = 1 second either way.
    tween->delay(ANIM_DURATION);
  }
  tween->then();
  if (_settings_menu) {
    // Position counts from the parent, the argument from the screen: under an unscaled parent at
    // (100, 50), screen point (300, 200) becomes (200, 150).
    const eng::Vec2 local = _settings_menu->parent()->to_local(menu_position);
    tween->to(_settings_menu, eng::Prop::Position, local, ANIM_DURATION, eng::Trans::Back, eng::Ease::In);
  } else {
    tween->delay(ANIM_DURATION);
  }
  co_await *tween;
}

void SettingsOverlayObject::_place_menu(eng::Vec2 screen_point) {
  if (_settings_menu) _settings_menu->set_global_position(screen_point);
}

void SettingsOverlayObject::_on_continue_pressed() {
  if (_state != State::OPEN) return;
  start(_continue());
}

eng::Task SettingsOverlayObject::_continue() {
  _state = State::CLOSING;
  co_await _animate(0.0, _settings_target_pos);
  tree()->set_paused(false);
  visible = false;
  // HIDDEN comes before the signal and the focus check, because appear() refuses to start from
  // another state. A focus loss during CLOSING was ignored for the same reason.
  _state = State::HIDDEN;
  on_resumed.emit();
  // The player switched away while the card was leaving: the day must not go on unseen.
  if (!tree()->has_focus() && _may_open_by_itself()) appear();
}

void SettingsOverlayObject::_on_back_to_menu_pressed() {
  if (_state != State::OPEN) return;
  // Taken before the signal, so a second press, Continue or Esc from here on finds no state it may
  // act in.
  _state = State::LEAVING;
  // The holder freezes its day first, so nothing of it can go on once the clock runs again.
  on_back_to_menu.emit();
  tree()->set_paused(false);
  if (auto* transitions = ScreenTransitionSingleton::instance()) transitions->change_scene_game_to_menu();
}

bool SettingsOverlayObject::_may_open() const {
  // A tree already paused by something else also refuses, since closing the overlay would lift
  // that pause too.
  if (_state != State::HIDDEN || !is_inside_tree() || tree()->paused()) return false;
  const auto* transitions = ScreenTransitionSingleton::instance();
  return !transitions || !transitions->is_transition_running();
}

bool SettingsOverlayObject::_may_open_by_itself() const { return _may_open() && (!day_running || day_running()); }

void SettingsOverlayObject::_on_focus_changed(bool focused) {
  if (!focused && _may_open_by_itself()) appear();
}

void SettingsOverlayObject::input(const eng::InputEvent& event) {
  if (event.type != eng::InputEvent::Type::Key || !event.pressed || event.key != eng::InputEvent::KEY_ESCAPE) return;
  // While OPENING, CLOSING or LEAVING both branches fail and Esc does nothing; escape_taken is
  // asked only once the overlay could open.
  if (_state == State::OPEN) {
    _on_continue_pressed();
  } else if (_may_open() && !(escape_taken && escape_taken())) {
    appear();
  }
}

}  // namespace game
