// tm_synth: renders a sound recipe (.sfx) or a piece of music (.music) to a 16-bit WAV file.
//   tm_synth <source> <out.wav> [--stats]
#include "Mixdown.hpp"
#include "ScoreParser.hpp"
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int SAMPLE_RATE = 44100;

void print_stats(const synth::StereoBuffer& buffer) {
  double peak = 0.0;
  double sum_sq = 0.0;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    peak = std::max({peak, static_cast<double>(std::abs(buffer.left[i])), static_cast<double>(std::abs(buffer.right[i]))});
    sum_sq += 0.5 * (buffer.left[i] * buffer.left[i] + buffer.right[i] * buffer.right[i]);
  }
  const double rms = std::sqrt(sum_sq / static_cast<double>(std::max<std::size_t>(buffer.frames(), 1)));
  std::printf("%.3f s, peak %.2f dBFS, rms %.2f dBFS\n", static_cast<double>(buffer.frames()) / SAMPLE_RATE,
              20.0 * std::log10(std::max(peak, 1e-9)), 20.0 * std::log10(std::max(rms, 1e-9)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tm_synth <source.sfx|source.music> <out.wav> [--stats]\n");
    return 2;
  }
  const auto score = synth::ScoreParser::parse_file(argv[1]);
  if (!score) return 1;
  const synth::StereoBuffer buffer = synth::Mixdown::render(*score, SAMPLE_RATE);
  if (!synth::WavWriter::write(argv[2], buffer, score->channels, SAMPLE_RATE)) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  if (argc > 3 && std::strcmp(argv[3], "--stats") == 0) print_stats(buffer);
  return 0;
}
