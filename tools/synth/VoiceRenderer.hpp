#pragma once

#include "Layer.hpp"
#include "Score.hpp"

#include <vector>

namespace synth {

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;
  void resize(std::size_t frames) {
    left.assign(frames, 0.0F);
    right.assign(frames, 0.0F);
  }
  std::size_t frames() const { return left.size(); }
};

// Adds single notes of an instrument into a stereo buffer.
class VoiceRenderer {
 public:
  explicit VoiceRenderer(double sample_rate) : _rate(sample_rate) {}

  // Seconds from a note's start until its last layer is silent.
  double note_length(const Instrument& instrument, double gate) const;

  // Mixes the note into `out` starting at event.time; samples past the end are dropped.
  void render(const Instrument& instrument, const NoteEvent& event, StereoBuffer& out) const;

 private:
  double layer_length(const Layer& layer, double gate) const;
  void render_layer(const Layer& layer, const NoteEvent& event, StereoBuffer& out) const;

  double _rate;
};

}  // namespace synth
