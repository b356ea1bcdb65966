#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave : int { Sine = 0, Triangle = 1, Square = 2, Saw = 3, Noise = 4 };

enum class FilterType : int { None = 0, Lowpass = 1, Highpass = 2, Bandpass = 3 };

// One sound source of an instrument: an oscillator (or noise) through an envelope and a filter.
// Frequencies are multiples of the played note unless `absolute` is set; times are seconds.
struct Layer {
  Wave wave = Wave::Sine;
  bool absolute = false;
  double freq = 1.0;
  // Exponential pitch glide towards freq_end (same unit as freq) over `glide` seconds; 0 = none.
  double freq_end = 0.0;
  double glide = 0.0;
  double detune_cents = 0.0;
  double pulse_width = 0.5;

  // Envelope: raised-cosine attack, then decay towards sustain; decay and release are the times
  // the level needs to fall by 60 dB.
  double attack = 0.002;
  double decay = 0.3;
  double sustain = 1.0;
  double release = 0.08;

  double level = 1.0;
  double delay = 0.0;
  double pan = 0.0;

  FilterType filter = FilterType::None;
  bool cutoff_relative = false;
  double cutoff = 20000.0;
  double cutoff_end = 0.0;
  double cutoff_glide = 0.0;
  double q = 0.707;

  // Phase modulation by a sine at fm_ratio times the layer's frequency; the index falls by 60 dB
  // over fm_decay seconds (0 keeps it constant).
  double fm_ratio = 0.0;
  double fm_index = 0.0;
  double fm_decay = 0.0;

  double vibrato_rate = 0.0;
  double vibrato_cents = 0.0;

  std::uint32_t seed = 1;
};

struct Instrument {
  std::string name;
  std::vector<Layer> layers;
};

}  // namespace synth
