#include "AssetTree.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

// One channel of a decoded track.
using Wave = std::vector<double>;

struct Loop {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The mixer decodes a track the way the game's music player does, encoder delay and padding
// removed and loop points read, so what is measured here is what meets itself at the seam when
// the track repeats.
class Decoder : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_Init(SDL_INIT_AUDIO);
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    _open = Mix_OpenAudio(RATE, AUDIO_S16SYS, CHANNELS, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (_open) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static std::vector<Wave> decode(const fs::path& file) {
    std::vector<Wave> channels(CHANNELS);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) return {};
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::size_t frames = chunk->alen / (sizeof(std::int16_t) * CHANNELS);
    for (Wave& channel : channels) channel.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      for (std::size_t c = 0; c < CHANNELS; ++c) channels[c].push_back(samples[i * CHANNELS + c]);
    }
    Mix_FreeChunk(chunk);
    return channels;
  }

  // The part the music player repeats: the loop points a file carries (Ogg's LOOPSTART and
  // LOOPLENGTH), or else the whole of it.
  static Loop loop_of(const fs::path& file, std::size_t frames) {
    Loop loop{0, frames};
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (music == nullptr) return loop;
    const double start = Mix_GetMusicLoopStartTime(music);
    const double length = Mix_GetMusicLoopLengthTime(music);
    if (start >= 0.0 && length > 0.0) {
      loop.start = static_cast<std::size_t>(std::llround(start * RATE));
      loop.length = static_cast<std::size_t>(std::llround(length * RATE));
    }
    Mix_FreeMusic(music);
    return loop;
  }

  static bool _open;
};

bool Decoder::_open = false;

// The 99th percentile of |x| over the wave's ordinary run: the size of a step the ear accepts.
double typical(std::vector<double> values) {
  for (double& v : values) v = std::abs(v);
  const auto at = values.begin() + static_cast<long>(values.size() * 99 / 100);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

struct Seam {
  double jump = 0.0;        // |first - last|
  double jump_limit = 0.0;  // a typical step between neighbours
  double bend = 0.0;        // change of slope across the seam
  double bend_limit = 0.0;  // a typical change of slope between neighbours
};

// Reads the wave as a ring: the step from the last sample to the first is measured like any other.
Seam seam_of(const Wave& w) {
  const std::size_t n = w.size();
  std::vector<double> steps;
  std::vector<double> bends;
  steps.reserve(n);
  bends.reserve(n);
  for (std::size_t i = 2; i < n; ++i) {
    steps.push_back(w[i] - w[i - 1]);
    bends.push_back(w[i] - 2 * w[i - 1] + w[i - 2]);
  }
  Seam seam;
  seam.jump = std::abs(w[0] - w[n - 1]);
  seam.jump_limit = typical(steps);
  // Slopes on both sides of the seam: last-but-one to last, last to first, first to second.
  seam.bend = std::max(std::abs(w[0] - 2 * w[n - 1] + w[n - 2]), std::abs(w[1] - 2 * w[0] + w[n - 1]));
  seam.bend_limit = typical(bends);
  return seam;
}

constexpr double PI = 3.14159265358979323846;

// A loud sine whose phase runs from `from` to `to` over n samples; `to` is where the repeat resumes.
Wave sine_ring(std::size_t n, double from, double to) {
  Wave w(n);
  for (std::size_t i = 0; i < n; ++i) w[i] = 8000.0 * std::sin(from + (to - from) * static_cast<double>(i) / static_cast<double>(n));
  return w;
}

}  // namespace

// A whole number of cycles meets itself; a wave cut off mid-cycle jumps; one that resumes at
// the same height but heading the other way folds. The measure must tell them apart, or the
// checks below prove nothing.
TEST(MusicSeam, TellsACleanLoopFromAJumpOrAFold) {
  const std::size_t n = 44100;
  const Seam clean = seam_of(sine_ring(n, 0.0, 2 * PI * 441));
  EXPECT_LE(clean.jump, clean.jump_limit);
  EXPECT_LE(clean.bend, clean.bend_limit);
  const Seam jump = seam_of(sine_ring(n, 0.0, 2 * PI * 441.25));
  EXPECT_GT(jump.jump, jump.jump_limit);
  const Seam fold = seam_of(sine_ring(n, 0.3, 2 * PI * 440 + PI - 0.3));
  EXPECT_LE(fold.jump, fold.jump_limit);
  EXPECT_GT(fold.bend, fold.bend_limit);
}

TEST_F(Decoder, MusicTracksAreLongAndLoopWithoutAClick) {
  ASSERT_TRUE(_open) << Mix_GetError();
  const auto tracks = asset_test::files_with(asset_test::game_source_dir(), {".music"});
  ASSERT_FALSE(tracks.empty());
  for (const fs::path& source : tracks) {
    const fs::path rel = fs::relative(source, asset_test::game_source_dir());
    fs::path rendered = asset_test::work_dir() / rel;
    rendered.replace_extension(".wav");
    const std::size_t rendered_frames = decode(rendered).front().size();
    EXPECT_GE(static_cast<double>(rendered_frames) / RATE, 60.0) << rendered;
    for (const char* extension : {".wav", ".mp3", ".ogg"}) {
      fs::path file = extension == std::string(".wav") ? rendered : asset_test::asset_dir() / rel;
      file.replace_extension(extension);
      std::vector<Wave> wave = decode(file);
      ASSERT_EQ(wave.size(), std::size_t{CHANNELS}) << file << ": " << Mix_GetError();
      const Loop loop = loop_of(file, wave.front().size());
      ASSERT_LE(loop.start + loop.length, wave.front().size()) << file;
      // A frame more or less is a gap or an overlap at every repeat, and the beat drifts.
      EXPECT_EQ(loop.length, rendered_frames) << file;
      for (std::size_t c = 0; c < wave.size(); ++c) {
        const Wave repeated(wave[c].begin() + static_cast<long>(loop.start),
                            wave[c].begin() + static_cast<long>(loop.start + loop.length));
        const Seam seam = seam_of(repeated);
        EXPECT_LE(seam.jump, seam.jump_limit) << file << " channel " << c;
        EXPECT_LE(seam.bend, seam.bend_limit) << file << " channel " << c;
      }
    }
  }
}
