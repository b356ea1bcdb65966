#include "Mixdown.hpp"

#include "Reverb.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Seconds after which the room has forgotten a sound (its tail is far below -100 dB).
constexpr double ROOM_MEMORY = 12.0;

// A one-pole high-pass at a few hertz: removes DC without touching anything audible.
void remove_dc(StereoBuffer& buffer, double rate) {
  const double r = std::exp(-2.0 * 3.14159265358979323846 * 5.0 / rate);
  for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
    double x1 = 0.0;
    double y1 = 0.0;
    for (float& sample : *channel) {
      const double y = sample - x1 + r * y1;
      x1 = sample;
      y1 = y;
      sample = static_cast<float>(y);
    }
  }
}

float peak_of(const StereoBuffer& buffer) {
  float peak = 0.0F;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    peak = std::max({peak, std::abs(buffer.left[i]), std::abs(buffer.right[i])});
  }
  return peak;
}

void normalise(StereoBuffer& buffer, double peak_db) {
  const float peak = peak_of(buffer);
  if (peak <= 0.0F) return;
  const auto gain = static_cast<float>(std::pow(10.0, peak_db / 20.0) / peak);
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    buffer.left[i] *= gain;
    buffer.right[i] *= gain;
  }
}

// Cuts the silence after the sound and fades the last few milliseconds to exact zero.
void trim_tail(StereoBuffer& buffer, double rate) {
  const float floor = peak_of(buffer) * 1e-4F;
  std::size_t end = buffer.frames();
  while (end > 0 && std::abs(buffer.left[end - 1]) <= floor && std::abs(buffer.right[end - 1]) <= floor) --end;
  const auto fade = static_cast<std::size_t>(0.005 * rate);
  end = std::min(buffer.frames(), end + fade);
  buffer.left.resize(end);
  buffer.right.resize(end);
  const std::size_t from = end > fade ? end - fade : 0;
  for (std::size_t i = from; i < end; ++i) {
    const double u = static_cast<double>(end - i) / static_cast<double>(end - from + 1);
    const auto g = static_cast<float>(0.5 - 0.5 * std::cos(3.14159265358979323846 * u));
    buffer.left[i] *= g;
    buffer.right[i] *= g;
  }
}

}  // namespace

StereoBuffer Mixdown::render(const Score& score, double sample_rate) {
  const VoiceRenderer voices(sample_rate);
  StereoBuffer buffer;
  if (score.loop) {
    // Two periods in a row, keeping the second: it carries the first one's tails and room, which
    // is exactly what it meets when it follows itself.
    const auto period = static_cast<std::size_t>(std::llround(score.loop_length * sample_rate));
    buffer.resize(period * 2);
    const double period_seconds = static_cast<double>(period) / sample_rate;
    for (int cycle = 0; cycle < 2; ++cycle) {
      for (NoteEvent event : score.events) {
        const Instrument& instrument = score.instruments[static_cast<std::size_t>(event.instrument)];
        // Of the first period only what still sounds, or still rings in the room, is needed.
        if (cycle == 0 && event.time + voices.note_length(instrument, event.gate) < period_seconds - ROOM_MEMORY) continue;
        event.time += cycle * period_seconds;
        voices.render(instrument, event, buffer);
      }
    }
    Reverb(score.reverb, sample_rate).process(buffer);
    remove_dc(buffer, sample_rate);
    StereoBuffer one;
    one.left.assign(buffer.left.begin() + static_cast<long>(period), buffer.left.end());
    one.right.assign(buffer.right.begin() + static_cast<long>(period), buffer.right.end());
    normalise(one, score.peak_db);
    return one;
  }
  double length = 0.0;
  for (const NoteEvent& event : score.events) {
    const Instrument& instrument = score.instruments[static_cast<std::size_t>(event.instrument)];
    length = std::max(length, event.time + voices.note_length(instrument, event.gate));
  }
  length += score.tail;
  buffer.resize(static_cast<std::size_t>(std::ceil(length * sample_rate)) + 1);
  for (const NoteEvent& event : score.events) {
    voices.render(score.instruments[static_cast<std::size_t>(event.instrument)], event, buffer);
  }
  Reverb(score.reverb, sample_rate).process(buffer);
  remove_dc(buffer, sample_rate);
  trim_tail(buffer, sample_rate);
  normalise(buffer, score.peak_db);
  return buffer;
}

}  // namespace synth
