/*
 * Turns one note into samples and adds them to the caller's stereo buffer, one instrument layer
 * after another. Within a layer each frame takes an oscillator or noise value, filters it, scales
 * it by envelope and velocity, and pans it. Phases, filter memory, noise state and envelope are
 * locals of the layer call, so nothing carries over between notes. The length estimate and the
 * rendering share one length formula, so a buffer sized from the former has room for the tail.
 */
#include "VoiceRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {
namespace {

constexpr double PI = 3.14159265358979323846;
// A decay "time" is how long the level takes to fall by 60 dB: ln(1000).
constexpr double LN_1000 = 6.907755278982137;
// Every voice ends with this short fade, so no note stops on a non-zero sample.
constexpr double END_FADE = 0.004;

// Smooths a jump from -1 to +1 at phase 0 over one step dt on either side, which reduces aliasing.
// The correction rises to +1 just before the wrap and restarts at -1 just after it: a square at t
// = 0 gives 1 - 1 = 0, the middle of the jump.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Maps the 32-bit state to [-1, 1). A zero state would stay zero and yield a constant -1.
struct Xorshift {
  std::uint32_t state;
  double next() {
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps. Coefficients are
// recomputed only when the cutoff moves.
struct Svf {
  double ic1 = 0.0;
  double ic2 = 0.0;
  // Negative, so that the first positive cutoff triggers the coefficient computation. Since k is
  // refreshed only there too, q has to stay the same for the life of a filter.
  double cutoff = -1.0;
  double k = 1.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double a3 = 0.0;
  double process(double in, double fc, double q, double rate, FilterType type) {
    if (fc != cutoff) {
      cutoff = fc;
      // The upper clamp keeps tan() away from its pole at half the sample rate; at 44100 Hz the
      // limit is 19845 Hz.
      const double g = std::tan(PI * std::clamp(fc, 10.0, rate * 0.45) / rate);
      k = 1.0 / std::max(q, 0.05);
      a1 = 1.0 / (1.0 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    const double v3 = in - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (type) {
      case FilterType::Lowpass: return v2;
      case FilterType::Highpass: return in - k * v1 - v2;
      case FilterType::Bandpass: return v1 * k;
      case FilterType::None: break;
    }
    return in;
  }
};

// Glides by equal ratios in equal times: from 100 to 400, the halfway value is 200. A non-positive
// span or endpoint means no glide and holds the start value.
double glide_value(double from, double to, double span, double t) {
  if (span <= 0.0 || to <= 0.0 || from <= 0.0) return from;
  if (t >= span) return to;
  const double u = t / span;
  return from * std::pow(to / from, u);
}

}  // namespace

double VoiceRenderer::layer_length(const Layer& layer, double gate) const {
  const double held = std::max(gate, layer.attack);
  double end = held + layer.release;
  // Without sustain the layer can end before the gate does: after 1.15 decay times the level is
  // down 69 dB. Attack 0.01, decay 0.2 and gate 1 give an end at 0.24 s.
  if (layer.sustain <= 0.0) end = std::min(end, layer.attack + layer.decay * 1.15);
  return layer.delay + std::max(end, layer.attack + END_FADE);
}

double VoiceRenderer::note_length(const Instrument& instrument, double gate) const {
  double longest = 0.0;
  for (const Layer& layer : instrument.layers) longest = std::max(longest, layer_length(layer, gate));
  return longest;
}

void VoiceRenderer::render(const Instrument& instrument, const NoteEvent& event, StereoBuffer& out) const {
  for (const Layer& layer : instrument.layers) render_layer(layer, event, out);
}

void VoiceRenderer::render_layer(const Layer& layer, const NoteEvent& event, StereoBuffer& out) const {
  // The delay is already part of the start frame, so it is taken out of the length.
  const double length = layer_length(layer, event.gate) - layer.delay;
  const auto start = static_cast<long long>(std::llround((event.time + layer.delay) * _rate));
  const auto frames = static_cast<long long>(std::ceil(length * _rate));
  // Unless absolute, layer.freq is a multiple of the note's pitch: 2 on a 440 Hz note gives 880
  // Hz.
  const double base = layer.absolute ? layer.freq : layer.freq * event.freq;
  const double base_end = layer.absolute ? layer.freq_end : layer.freq_end * event.freq;
  const double detune = std::pow(2.0, layer.detune_cents / 1200.0);
  const double cutoff = layer.cutoff_relative ? layer.cutoff * event.freq : layer.cutoff;
  const double cutoff_end = layer.cutoff_relative ? layer.cutoff_end * event.freq : layer.cutoff_end;
  // The floor of 1e-4 s avoids a division by zero in the step factors below.
  const double tau_decay = std::max(layer.decay, 1e-4) / LN_1000;
  const double tau_release = std::max(layer.release, 1e-4) / LN_1000;
  const double tau_fm = layer.fm_decay / LN_1000;
  const double pan = std::clamp(event.pan + layer.pan, -1.0, 1.0);
  // Constant-power panning, scaled so that a centred note has gain 1 on both sides and a
  // hard-panned one about 1.41 on one side.
  const double gain_l = std::cos((pan + 1.0) * PI / 4.0) * std::sqrt(2.0);
  const double gain_r = std::sin((pan + 1.0) * PI / 4.0) * std::sqrt(2.0);
  const double amp = layer.level * event.velocity;
  const double gate = std::max(event.gate, 0.0);

  // Mixing in the start frame gives repeated hits different noise, while the same score still
  // renders identically.
  Xorshift noise{layer.seed * 2654435761U + static_cast<std::uint32_t>(start) + 1U};
  Svf filter;
  double phase = 0.0;
  double mod_phase = 0.0;
  // Negative until the release begins.
  double gate_level = -1.0;
  // The exponential segments advance by one multiplication a sample.
  const double decay_step = std::exp(-1.0 / (tau_decay * _rate));
  const double release_step = std::exp(-1.0 / (tau_release * _rate));
  const double fm_step = tau_fm > 0.0 ? std::exp(-1.0 / (tau_fm * _rate)) : 1.0;
  double decay_part = 1.0;
  double release_part = 1.0;
  double index_now = layer.fm_index;
  for (long long i = 0; i < frames; ++i) {
    const long long index = start + i;
    const double t = static_cast<double>(i) / _rate;

    double env = 0.0;
    if (t < layer.attack) {
      env = 0.5 - 0.5 * std::cos(PI * t / layer.attack);
    } else {
      env = layer.sustain + (1.0 - layer.sustain) * decay_part;
      decay_part *= decay_step;
    }
    // The release waits for the attack to finish, then falls from whatever level the envelope has
    // reached, so there is no step. A gate shorter than the attack therefore still reaches full
    // level.
    if (t >= gate && t >= layer.attack) {
      if (gate_level < 0.0) gate_level = env;
      env = gate_level * release_part;
      release_part *= release_step;
    }
    const double to_end = length - t;
    if (to_end < END_FADE) env *= 0.5 - 0.5 * std::cos(PI * std::max(to_end, 0.0) / END_FADE);

    double freq = glide_value(base, base_end, layer.glide, t) * detune;
    if (layer.vibrato_cents != 0.0) {
      freq *= std::pow(2.0, layer.vibrato_cents / 1200.0 * std::sin(2.0 * PI * layer.vibrato_rate * t));
    }
    // Caps the pitch at half the sample rate, that is half a cycle per frame.
    const double dt = std::min(freq / _rate, 0.5);

    double sample = 0.0;
    switch (layer.wave) {
      case Wave::Sine: {
        double pm = 0.0;
        if (layer.fm_ratio > 0.0 && layer.fm_index != 0.0) {
          pm = index_now * std::sin(2.0 * PI * mod_phase);
          index_now *= fm_step;
          mod_phase += freq * layer.fm_ratio / _rate;
          mod_phase -= std::floor(mod_phase);
        }
        sample = std::sin(2.0 * PI * phase + pm);
        break;
      }
      case Wave::Triangle: sample = 1.0 - 4.0 * std::abs(phase - 0.5); break;
      case Wave::Square: {
        const double pw = std::clamp(layer.pulse_width, 0.05, 0.95);
        sample = (phase < pw ? 1.0 : -1.0) + poly_blep(phase, dt);
        // Shifts the phase so that the falling edge at pw lands on 0, then subtracts the same
        // correction because this jump goes down.
        double shifted = phase + 1.0 - pw;
        shifted -= std::floor(shifted);
        sample -= poly_blep(shifted, dt);
        break;
      }
      case Wave::Saw: sample = 2.0 * phase - 1.0 - poly_blep(phase, dt); break;
      case Wave::Noise: sample = noise.next(); break;
    }
    phase += dt;
    phase -= std::floor(phase);

    if (layer.filter != FilterType::None) {
      const double fc = glide_value(cutoff, cutoff_end, layer.cutoff_glide, t);
      sample = filter.process(sample, fc, layer.q, _rate, layer.filter);
    }
    // Skipped only after oscillator, filter and envelope have advanced, so a note that begins
    // before the buffer enters it in the right state.
    if (index < 0 || index >= static_cast<long long>(out.frames())) continue;
    const double value = sample * env * amp;
    out.left[static_cast<std::size_t>(index)] += static_cast<float>(value * gain_l);
    out.right[static_cast<std::size_t>(index)] += static_cast<float>(value * gain_r);
  }
}

}  // namespace synth
