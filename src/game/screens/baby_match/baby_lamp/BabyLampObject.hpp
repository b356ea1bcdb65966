#pragma once

#include <cstdint>

#include "engine/core/Task.hpp"
#include "engine/ui/PointLight.hpp"

namespace eng {
class Tween;
}

namespace game {

class BabyObject;

// The lamp over the table that lights the baby being looked at: it switches on over a baby,
// slides from baby to baby and switches off when the match is cleared. Hidden means off; its
// energy is the intensity. Height, colour, reach and light picture come from its layout.
//
// A new light_on_baby while an earlier one still switches the lamp on or slides it takes over:
// the earlier one is cancelled where it stands and the lamp finishes over the newest baby, the
// one the info panel shows. turn_off takes over the same way.
class BabyLampObject : public eng::PointLight {
 public:
  static constexpr const char* KIND = "BabyLampObject";
  static constexpr const char* LAYOUT = "screens/baby_match/baby_lamp/BabyLampObject.json";
  static constexpr const char* SOUND_ID = "baby_lamp_switch";
  static constexpr const char* SWITCH_SOUND = "screens/baby_match/baby_lamp/snd_lamp_switch.mp3";
  static constexpr double SWITCH_TIME = 0.6;
  // Screen pixels a slide covers per second, on average.
  static constexpr double SLIDE_SPEED = 1280.0;
  // A lamp this close to the marker already stands over it.
  static constexpr double SAME_PLACE = 0.5;

  // Builds itself from its layout.
  BabyLampObject();

  // Ends when the lamp stands lit over the baby's tag marker: switched on there when it was off,
  // else slid there (not at all when it is already there).
  eng::Task light_on_baby(BabyObject* baby);
  // Ends when the lamp is dark and hidden; at once, without a sound, when it is off already.
  eng::Task turn_off();

  // The horizontal screen position of the lamp.
  double screen_x() const { return global_position().x; }

 private:
  void _set_screen_x(double x);
  double _local_x_of(double screen_x) const;
  void _play_switch();
  // Stops the switch or slide in progress; whoever waits for it is cancelled with it.
  void _take_over();

  eng::Tween* _switch = nullptr;
  eng::Tween* _slide = nullptr;
};

}  // namespace game
