#pragma once

#include "Score.hpp"
#include "VoiceRenderer.hpp"

namespace synth {

// A small room: parallel damped combs into series allpasses per channel (the classic Schroeder
// layout), the right channel's delays spread a little for width.
class Reverb {
 public:
  Reverb(const ReverbSettings& settings, double sample_rate);
  // Mixes the wet signal into the buffer in place.
  void process(StereoBuffer& buffer) const;

 private:
  ReverbSettings _settings;
  double _rate;
};

}  // namespace synth
