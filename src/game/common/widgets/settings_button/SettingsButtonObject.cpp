/*
 * Turns a press on the picture button into a vertical squash, with the click sound and on_click
 * following at its lowest point.
 */
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/widgets/button/PressFeedback.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

SettingsButtonObject::SettingsButtonObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void SettingsButtonObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (!_picture_button) return;
  _picture_button->pivot = _picture_button->size * 0.5;
  _picture_button->pressed.connect(this, &SettingsButtonObject::_on_click);
}

void SettingsButtonObject::_on_click() {
  // PressFeedback takes the scale it finds as the resting one. A second run begun at the bottom
  // would squash the height from 0.9 to 0.81 and spring back only to 0.9.
  if (_picture_button->disabled) return;
  start(_press());
}

eng::Task SettingsButtonObject::_press() {
  PressFeedback how;
  how.squashed = {1.0, SQUASH_Y};
  how.squash_time = SQUASH_TIME;
  how.hold_time = HOLD_TIME;
  co_await how.run(*this, *_picture_button, nullptr, [this] {
    if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), CLICK_SOUND, CLICK_ID);
    on_click.emit();
  });
}

}  // namespace game
