#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

SettingsButtonObject::SettingsButtonObject() { name = KIND; }

void SettingsButtonObject::ready() {
  _picture_button = find<eng::TextureButton>(PICTURE_BUTTON);
  if (!_picture_button) return;
  _picture_button->pivot = _picture_button->size * 0.5;
  _picture_button->pressed.connect(this, &SettingsButtonObject::_on_click);
}

void SettingsButtonObject::_on_click() {
  if (_picture_button->disabled) return;
  start(_press());
}

eng::Task SettingsButtonObject::_press() {
  eng::TextureButton* button = _picture_button;
  button->disabled = true;
  const eng::Vec2 remembered = button->scale;
  eng::Tween* squash = create_tween();
  squash->to(button, eng::Prop::scale, eng::Vec2{remembered.x, remembered.y * SQUASH_Y}, SQUASH_TIME);
  co_await *squash;
  if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), CLICK_SOUND, CLICK_ID);
  on_click.emit();
  co_await eng::wait(*process_clock(), HOLD_TIME);
  eng::Tween* back = create_tween();
  back->to(button, eng::Prop::scale, remembered, SQUASH_TIME);
  co_await *back;
  button->disabled = false;
}

}  // namespace game
