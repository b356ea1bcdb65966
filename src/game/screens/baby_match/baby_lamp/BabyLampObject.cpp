/*
 * Animates a lamp's energy and horizontal position with two tweens, _switch and _slide. Both
 * coroutines call _take_over before they start a tween, so a newer request replaces the one in
 * progress. Targets are compared in screen coordinates and turned into the parent's before they
 * are written.
 */
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"

#include <cmath>

#include "engine/core/Tween.hpp"
#include "engine/core/Weak.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"

namespace game {

BabyLampObject::BabyLampObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

eng::Task BabyLampObject::light_on_baby(BabyObject* baby) {
  // Without a marker the call ends before _take_over, so an animation in progress goes on.
  if (!baby || !baby->tag_marker()) co_return;
  _take_over();
  // The baby may be cleared away while the lamp still warms up: then there is nowhere to slide.
  eng::Weak<eng::Node> marker(baby->tag_marker());
  if (!visible) {
    _set_screen_x(marker->global_position().x);
    energy = 0.0;
    visible = true;
    _play_switch();
  }
  // Also the rest of a switch-on that a newer request cut short.
  if (energy < 1.0) {
    _switch = create_tween();
    // The time shrinks with the light already there: from energy 0.5 the rest takes 0.6 * 0.5 =
    // 0.3 s.
    _switch->to([this](double e) { energy = e; }, energy, 1.0, SWITCH_TIME * (1.0 - energy), eng::Trans::Cubic,
                eng::Ease::In);
    co_await *_switch;
  }
  if (!marker) co_return;
  const double target = marker->global_position().x;
  const double distance = std::abs(screen_x() - target);
  if (distance <= SAME_PLACE) co_return;
  _slide = create_tween();
  // A distance of 640 screen pixels takes 640 / 1280 = 0.5 s.
  _slide->to(this, eng::Prop::PositionX, _local_x_of(target), distance / SLIDE_SPEED, eng::Trans::Back,
             eng::Ease::InOut);
  co_await *_slide;
}

eng::Task BabyLampObject::turn_off() {
  if (!visible) co_return;
  _take_over();
  // The sound service drops it while an earlier switch still clicks.
  _play_switch();
  energy = 1.0;
  _switch = create_tween();
  _switch->to([this](double e) { energy = e; }, 1.0, 0.0, SWITCH_TIME, eng::Trans::Cubic, eng::Ease::In);
  co_await *_switch;
  // Hidden only after the fade, so a request that cuts it short finds the lamp visible and slides
  // it from where it stands.
  visible = false;
}

void BabyLampObject::_take_over() {
  for (eng::Tween* running : {_switch, _slide}) {
    if (running && running->is_running()) running->kill();
  }
  _switch = nullptr;
  _slide = nullptr;
}

void BabyLampObject::_play_switch() {
  if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), SWITCH_SOUND, SOUND_ID);
}

// The lamp's own y goes along because under a turned parent the local x depends on both screen
// axes.
double BabyLampObject::_local_x_of(double x) const {
  const eng::Vec2 here = global_position();
  if (!parent()) return x;
  return parent()->to_local({x, here.y}).x;
}

void BabyLampObject::_set_screen_x(double x) { position.x = _local_x_of(x); }

}  // namespace game
