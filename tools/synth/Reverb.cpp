/*
 * Adds room sound to a stereo buffer. Both channels are summed to one quiet mono feed, held back
 * by the predelay and run twice through a bank of combs and allpasses, the second time with longer
 * delays; the two results are weighted and added onto the dry samples. wet_channel builds its
 * delay lines anew and silent, so nothing rings over from one call to the next.
 */
#include "Reverb.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace synth {
namespace {

constexpr std::array<int, 8> COMB_TUNING{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASS_TUNING{556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr double INPUT_GAIN = 0.015;
constexpr double WET_SCALE = 3.0;

struct Comb {
  std::vector<float> line;
  std::size_t pos = 0;
  float store = 0.0F;
  // Reads the sample written one full line ago and feeds it back smoothed through store, so high
  // frequencies fade faster with each round trip.
  float process(float in, float feedback, float damp) {
    const float out = line[pos];
    store = out * (1.0F - damp) + store * damp;
    line[pos] = in + store * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> line;
  std::size_t pos = 0;
  float process(float in) {
    const float buffered = line[pos];
    line[pos] = in + buffered * 0.5F;
    if (++pos == line.size()) pos = 0;
    return buffered - in;
  }
};

std::vector<float> wet_channel(const std::vector<float>& dry_mono, double rate, int spread,
                               float feedback, float damp) {
  // The tunings are sample counts at 44100 Hz; at 48000 Hz the comb of 1116 gets 1214 samples,
  // nearly the same time.
  const double scale = rate / 44100.0;
  std::vector<Comb> combs;
  for (int tuning : COMB_TUNING) {
    combs.push_back(Comb{std::vector<float>(static_cast<std::size_t>((tuning + spread) * scale), 0.0F)});
  }
  std::vector<Allpass> allpasses;
  for (int tuning : ALLPASS_TUNING) {
    allpasses.push_back(Allpass{std::vector<float>(static_cast<std::size_t>((tuning + spread) * scale), 0.0F)});
  }
  std::vector<float> out(dry_mono.size(), 0.0F);
  for (std::size_t i = 0; i < dry_mono.size(); ++i) {
    float acc = 0.0F;
    for (Comb& comb : combs) acc += comb.process(dry_mono[i], feedback, damp);
    for (Allpass& allpass : allpasses) acc = allpass.process(acc);
    out[i] = acc;
  }
  return out;
}

}  // namespace

Reverb::Reverb(const ReverbSettings& settings, double sample_rate) : _settings(settings), _rate(sample_rate) {}

void Reverb::process(StereoBuffer& buffer) const {
  if (_settings.mix <= 0.0) return;
  const std::size_t frames = buffer.frames();
  const auto predelay = static_cast<std::size_t>(_settings.predelay * _rate);
  std::vector<float> mono(frames, 0.0F);
  for (std::size_t i = predelay; i < frames; ++i) {
    mono[i] = (buffer.left[i - predelay] + buffer.right[i - predelay]) * static_cast<float>(INPUT_GAIN);
  }
  // Room 0.8 gives 0.924 and room 1 gives 0.98; the combs die away only while this stays below 1.
  const auto feedback = static_cast<float>(0.7 + 0.28 * _settings.room);
  const auto damp = static_cast<float>(_settings.damp * 0.4);
  const std::vector<float> wet_l = wet_channel(mono, _rate, 0, feedback, damp);
  const std::vector<float> wet_r = wet_channel(mono, _rate, STEREO_SPREAD, feedback, damp);
  // Width 1 makes w2 zero and keeps the wet channels apart; width 0 makes both weights equal, so
  // both sides get the same wet signal.
  const double w1 = WET_SCALE * _settings.mix * (_settings.width / 2.0 + 0.5);
  const double w2 = WET_SCALE * _settings.mix * ((1.0 - _settings.width) / 2.0);
  for (std::size_t i = 0; i < frames; ++i) {
    const double l = wet_l[i];
    const double r = wet_r[i];
    buffer.left[i] += static_cast<float>(l * w1 + r * w2);
    buffer.right[i] += static_cast<float>(r * w1 + l * w2);
  }
}

}  // namespace synth
