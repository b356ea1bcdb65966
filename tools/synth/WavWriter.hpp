#pragma once

#include "VoiceRenderer.hpp"

#include <string>

namespace synth {

// Writes 16-bit PCM WAV files; mono files take the mean of both channels.
class WavWriter {
 public:
  static bool write(const std::string& path, const StereoBuffer& buffer, int channels, int sample_rate);
};

}  // namespace synth
