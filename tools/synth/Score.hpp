#pragma once

#include "Layer.hpp"

#include <string>
#include <vector>

namespace synth {

// One note as the renderer sees it: when, which instrument, how high, how long the key is held.
struct NoteEvent {
  double time = 0.0;
  int instrument = 0;
  double freq = 261.6256;
  double gate = 0.1;
  double velocity = 1.0;
  double pan = 0.0;
};

struct ReverbSettings {
  double mix = 0.0;
  double room = 0.8;
  double damp = 0.4;
  double width = 1.0;
  double predelay = 0.01;
};

// A whole sound: its instruments and every note, plus how the mix is finished.
struct Score {
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> events;
  // Loop mode: the sound repeats every loop_length seconds without a seam.
  bool loop = false;
  double loop_length = 0.0;
  int channels = 1;
  double peak_db = -3.0;
  ReverbSettings reverb;
  // Extra time after the last note for tails (one-shot sounds only).
  double tail = 0.0;
};

}  // namespace synth
