#pragma once

#include <array>

#include "engine/core/Part.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class PointLight;
class TextureRect;
}  // namespace eng

namespace game {

// The verdict lights over the table: after each choice the green lamp (with its tick) or the red
// lamp (with its cross) lights up with a chime or a buzz, holds, and goes dark. The lamps are
// independent: a verdict that comes while the other lamp is still lit runs beside it, and one
// that comes while its own lamp is lit takes that lamp over from the earlier one.
class CorrectIndicatorObject : public eng::Control {
 public:
  static constexpr const char* KIND = "CorrectIndicatorObject";
  static constexpr const char* LAYOUT = "screens/baby_match/correct_indicator/CorrectIndicatorObject.json";

  static constexpr const char* GREEN_LIGHT = "GreenLight";
  static constexpr const char* RED_LIGHT = "RedLight";
  // The lit glass of each lamp, its symbol showing through; as bright as the lamp's light.
  static constexpr const char* GREEN_GLASS = "GreenGlass";
  static constexpr const char* RED_GLASS = "RedGlass";

  static constexpr const char* SND_CORRECT = "screens/baby_match/correct_indicator/snd_correct_choice.mp3";
  static constexpr const char* SND_WRONG = "screens/baby_match/correct_indicator/snd_wrong_choice.mp3";

  // The intensity of a lit lamp.
  static constexpr double ENERGY_DEFAULT = 3.5;
  static constexpr double FADE_TIME = 0.35;
  static constexpr double HOLD_TIME = 2.3;

  CorrectIndicatorObject();
  void ready() override;

  // Plays the verdict on its lamp; ends when that lamp is dark again (3.0 s, longer by any pause),
  // or early when a later verdict on the same lamp has taken it over.
  eng::Task show_result(bool is_correct);
  // The lamp's intensity now, 0 (dark) to ENERGY_DEFAULT.
  double energy(bool green) const;

 private:
  struct Lamp {
    eng::Part<eng::PointLight> light;
    eng::Part<eng::TextureRect> glass;
    // Counts the verdicts played on the lamp: only the latest one drives it.
    unsigned turn = 0;
  };
  void _set_energy(Lamp& lamp, double energy);

  std::array<Lamp, 2> _lamps{{{{this, GREEN_LIGHT}, {this, GREEN_GLASS}}, {{this, RED_LIGHT}, {this, RED_GLASS}}}};
};

}  // namespace game
