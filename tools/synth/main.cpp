// tm_synth: renders a sound recipe (.sfx) or a piece of music (.music) to a 16-bit WAV file.
//   tm_synth <source> <out.wav> [--stats] [--loop-context <frames> <context.wav> <tags.txt>]
// --loop-context also writes the loop with <frames> of its own end before it and of its start
// after it: an encoder given that file codes the seam as the player hears it, not as a cut from
// silence. The extra frames are then marked to be dropped: in the MP3 header (tm_mp3_loop), or
// for Ogg by the loop points in <tags.txt>, Vorbis comments for the mixer's LOOPSTART and
// LOOPLENGTH.
#include "Mixdown.hpp"
#include "ScoreParser.hpp"
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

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

// The loop with `frames` of its end before it and of its start after it.
synth::StereoBuffer with_loop_context(const synth::StereoBuffer& loop, std::size_t frames) {
  synth::StereoBuffer out;
  const std::size_t n = loop.frames();
  for (std::size_t i = 0; i < n + 2 * frames; ++i) {
    const std::size_t at = (i + n - frames % n) % n;
    out.left.push_back(loop.left[at]);
    out.right.push_back(loop.right[at]);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tm_synth <source.sfx|source.music> <out.wav> [--stats] [--loop-context <frames> <context.wav>]\n");
    return 2;
  }
  bool stats = false;
  long context_frames = 0;
  const char* context_path = nullptr;
  const char* tags_path = nullptr;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stats") == 0) {
      stats = true;
    } else if (std::strcmp(argv[i], "--loop-context") == 0 && i + 3 < argc) {
      context_frames = std::strtol(argv[i + 1], nullptr, 10);
      context_path = argv[i + 2];
      tags_path = argv[i + 3];
      i += 3;
    } else {
      std::fprintf(stderr, "tm_synth: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  const auto score = synth::ScoreParser::parse_file(argv[1]);
  if (!score) return 1;
  const synth::StereoBuffer buffer = synth::Mixdown::render(*score, SAMPLE_RATE);
  if (!synth::WavWriter::write(argv[2], buffer, score->channels, SAMPLE_RATE)) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  if (context_path != nullptr) {
    if (!score->loop || context_frames <= 0 || buffer.frames() == 0) {
      std::fprintf(stderr, "%s: --loop-context needs a looping score and a frame count\n", argv[1]);
      return 2;
    }
    const synth::StereoBuffer context = with_loop_context(buffer, static_cast<std::size_t>(context_frames));
    if (!synth::WavWriter::write(context_path, context, score->channels, SAMPLE_RATE)) {
      std::fprintf(stderr, "%s: cannot be written\n", context_path);
      return 1;
    }
    std::ofstream tags(tags_path, std::ios::trunc);
    tags << "LOOPSTART=" << context_frames << "\nLOOPLENGTH=" << buffer.frames() << '\n';
    if (!tags) {
      std::fprintf(stderr, "%s: cannot be written\n", tags_path);
      return 1;
    }
  }
  if (stats) print_stats(buffer);
  return 0;
}
