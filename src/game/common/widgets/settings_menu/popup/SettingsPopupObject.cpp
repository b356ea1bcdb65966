/*
 * Fades and scales the settings card in over the screen and fades it out again, without touching
 * the tree's pause. open() and close() check _state and start the coroutine that does the work;
 * the backdrop and Esc call close() directly, while the close button reaches it through
 * PressFeedback. The opening tween is kept in _opening so that a close can cut it short.
 */
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/button/PressFeedback.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

// How far the close button's centre sits inside the card's top-right corner.
constexpr double CLOSE_INSET = 14.0;

}  // namespace

SettingsPopupObject::SettingsPopupObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
  visible = false;
}

void SettingsPopupObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_settings_menu) {
    // Worked through: a 300 by 400 card at x = 50 in a popup 600 high gets y = (600 - 400) * 0.5 =
    // 100. Its top-right corner is (350, 100), the button's centre (336, 114), and a 40 by 40
    // button lands at (316, 94). The centre pivot makes the scaling in _open() grow evenly to all
    // sides.
    _settings_menu->position.y = (size.y - _settings_menu->size.y) * 0.5;
    _settings_menu->pivot = _settings_menu->size * 0.5;
    if (_close_button) {
      const eng::Vec2 corner = _settings_menu->position + eng::Vec2{_settings_menu->size.x, 0.0};
      _close_button->position = corner + eng::Vec2{-CLOSE_INSET, CLOSE_INSET} - _close_button->size * 0.5;
    }
  }
  if (_backdrop) _backdrop->pressed.connect(this, &SettingsPopupObject::close);
  if (_close_button) _close_button->pressed.connect(this, &SettingsPopupObject::_on_close_pressed);
}

void SettingsPopupObject::open() {
  if (_state != State::CLOSED || !is_inside_tree()) return;
  start(_open());
}

void SettingsPopupObject::close() {
  // CLOSING is refused too, so pressing twice starts one fade.
  if (_state != State::OPEN && _state != State::OPENING) return;
  start(_close());
}

eng::Task SettingsPopupObject::_open() {
  _state = State::OPENING;
  visible = true;
  modulate.a = 0.0f;
  if (_settings_menu) _settings_menu->scale = {START_SCALE, START_SCALE};
  _opening = create_tween();
  // There is no then() between the two steps, so fade and growth run side by side.
  _opening->to(this, eng::Prop::ModulateAlpha, 1.0, OPEN_TIME, eng::Trans::Sine, eng::Ease::Out);
  if (_settings_menu) {
    _opening->to(_settings_menu, eng::Prop::Scale, eng::Vec2{1.0, 1.0}, OPEN_TIME, eng::Trans::Back, eng::Ease::Out);
  }
  co_await *_opening;
  _state = State::OPEN;
}

eng::Task SettingsPopupObject::_close() {
  // A close during the opening takes over from it where it stands.
  if (_opening && _opening->is_running()) _opening->kill();
  _state = State::CLOSING;
  eng::Tween* tween = create_tween();
  tween->to(this, eng::Prop::ModulateAlpha, 0.0, CLOSE_TIME, eng::Trans::Sine, eng::Ease::In);
  co_await *tween;
  // Hidden and CLOSED before the signal, so a listener may call open() at once.
  visible = false;
  _state = State::CLOSED;
  on_closed.emit();
}

void SettingsPopupObject::_on_close_pressed() {
  if (_close_button->disabled) return;
  start(_press_close());
}

// The feedback object lives in the coroutine's frame and so lasts while its run is awaited. If Esc
// has begun closing the popup meanwhile, the final close() is turned away by its state check.
eng::Task SettingsPopupObject::_press_close() {
  PressFeedback how;
  co_await how.run(
      *this, *_close_button,
      [this] {
        if (auto* sound = SoundSingleton::instance()) {
          sound->play(_close_button, _close_button->global_position(), CLICK_SOUND);
        }
      },
      [this] { close(); });
}

void SettingsPopupObject::input(const eng::InputEvent& event) {
  if (event.type != eng::InputEvent::Type::Key || !event.pressed || event.key != eng::InputEvent::KEY_ESCAPE) return;
  close();
}

}  // namespace game
