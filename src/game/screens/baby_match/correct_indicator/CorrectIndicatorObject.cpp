/*
 * Plays a verdict in one coroutine: a sound, a linear rise of one lamp, a hold and a linear fall.
 * Overlapping verdicts on the same lamp are settled by its turn counter instead of by stopping
 * tweens: each run remembers its number and gives way once the counter has moved on.
 */
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {
// These indices must match the order in which _lamps is initialised.
constexpr std::size_t GREEN = 0;
constexpr std::size_t RED = 1;
}  // namespace

CorrectIndicatorObject::CorrectIndicatorObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void CorrectIndicatorObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  for (Lamp& lamp : _lamps) _set_energy(lamp, 0.0);
}

double CorrectIndicatorObject::energy(bool green) const {
  const Lamp& lamp = _lamps[green ? GREEN : RED];
  return lamp.light ? lamp.light->energy : 0.0;
}

void CorrectIndicatorObject::_set_energy(Lamp& lamp, double energy) {
  if (lamp.light) lamp.light->energy = energy;
  // The glass takes the energy's share of full as its alpha: 1.75 of 3.5 gives 0.5.
  if (lamp.glass) lamp.glass->self_modulate.a = static_cast<float>(energy / ENERGY_DEFAULT);
}

eng::Task CorrectIndicatorObject::show_result(bool is_correct) {
  if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), is_correct ? SND_CORRECT : SND_WRONG);
  const std::size_t index = is_correct ? GREEN : RED;
  const unsigned turn = ++_lamps[index].turn;
  // Once a later verdict has the lamp, this one's tracks write nothing.
  auto drive = [this, index, turn](double value) {
    if (_lamps[index].turn == turn) _set_energy(_lamps[index], value);
  };
  eng::Tween* rise = create_tween();
  // Rising from the present energy keeps a lamp that is still lit from dropping to dark first.
  rise->to(drive, energy(is_correct), ENERGY_DEFAULT, FADE_TIME, eng::Trans::Linear);
  co_await *rise;
  co_await eng::wait(*process_clock(), HOLD_TIME);
  // The later verdict now owns the lamp and brings its own fall.
  if (_lamps[index].turn != turn) co_return;
  eng::Tween* fall = create_tween();
  fall->to(drive, ENERGY_DEFAULT, 0.0, FADE_TIME, eng::Trans::Linear);
  co_await *fall;
}

}  // namespace game
