/*
 * Plays a bell strike as a coroutine and fades the control between a dimmed and a full tint.
 * Presses of the button and calls of strike() both end in _on_click, which starts _ring only while
 * the button is enabled. The idle tint is kept apart from this and blocks no strike.
 */
#include "game/screens/baby_match/bell/BellObject.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

BellObject::BellObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void BellObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_button) _button->pressed.connect(this, &BellObject::_on_click);
}

bool BellObject::is_ready() const { return _button && !_button->disabled; }

void BellObject::set_idle(bool idle) {
  // A repeated value must not restart the fade.
  if (idle == _idle) return;
  _idle = idle;
  if (_fade && _fade->is_running()) _fade->kill();
  _fade = create_tween();
  _fade->to(this, eng::Prop::Modulate, idle ? IDLE_TINT : eng::Color{1, 1, 1, 1}, IDLE_FADE_TIME, eng::Trans::Sine,
            eng::Ease::InOut);
}

void BellObject::_on_click() {
  if (!is_ready() || !_ring_picture) return;
  start(_ring());
}

eng::Task BellObject::_ring() {
  // Disabled before on_click is raised, so a listener that calls strike() in turn is refused by
  // is_ready().
  _button->disabled = true;
  // The knob is at rest here, since no other strike can be moving it; the way up returns to this
  // point.
  const eng::Vec2 rest = _ring_picture->position;
  on_click.emit();
  if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), SND_BELL_CLICK);
  eng::Tween* down = create_tween();
  down->to(_ring_picture, eng::Prop::Position, rest + eng::Vec2{0, PUSH_DEPTH}, PUSH_TIME, eng::Trans::Cubic, eng::Ease::Out);
  co_await *down;
  co_await eng::wait(*process_clock(), HOLD_TIME);
  eng::Tween* up = create_tween();
  up->to(_ring_picture, eng::Prop::Position, rest, PUSH_TIME, eng::Trans::Cubic, eng::Ease::In);
  co_await *up;
  _button->disabled = false;
}

}  // namespace game
