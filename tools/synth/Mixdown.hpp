#pragma once

#include "Score.hpp"
#include "VoiceRenderer.hpp"

namespace synth {

// Turns a score into finished samples: every note, the room, no DC, the peak at the score's level.
// A looping score comes out exactly one period long, so playing it end to start has no seam.
class Mixdown {
 public:
  static StereoBuffer render(const Score& score, double sample_rate);
};

}  // namespace synth
