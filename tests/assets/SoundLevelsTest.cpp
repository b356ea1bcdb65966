/*
 * Checks finished audio by its numbers. The compressed sounds are decoded by sox, run as a child
 * process, and its printed statistics are parsed for peak and DC offset. The music loops are read
 * sample by sample from WAV files, so that the step from the last frame back to the first can be
 * compared with the steps inside. sox must be runnable and the WAV files must already lie in the
 * work directory: nothing here makes them.
 */
#include "assets/AssetTree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using asset_test::files_with;

namespace {

struct Levels {
  double peak_db = 0.0;
  double dc_offset = 0.0;
  // Set only when both figures were found; the default offset of 0.0 would otherwise pass as a
  // measured one.
  bool read = false;
};

// Decodes the file as the player would hear it and reads sox's statistics of the whole mix.
Levels measure(const fs::path& file) {
  const std::string command = "sox \"" + file.string() + "\" -n remix - stats 2>&1";
  Levels levels;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return levels;
  std::string out;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) out += chunk;
  pclose(pipe);
  std::smatch m;
  bool peak = false;
  bool dc = false;
  if (std::regex_search(out, m, std::regex(R"(Pk lev dB\s+(-?[0-9.]+|-inf))"))) {
    // Complete silence has a peak of -inf; a finite floor stands for it and stays under the limit.
    levels.peak_db = m[1].str() == "-inf" ? -200.0 : std::stod(m[1].str());
    peak = true;
  }
  if (std::regex_search(out, m, std::regex(R"(DC offset\s+(-?[0-9.]+))"))) {
    levels.dc_offset = std::stod(m[1].str());
    dc = true;
  }
  levels.read = peak && dc;
  return levels;
}

struct Wav {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads the plain 16-bit PCM files the synthesiser writes.
Wav read_wav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  auto u16 = [&bytes](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8U));
  };
  auto u32 = [&u16](std::size_t at) { return std::uint32_t{u16(at)} | (std::uint32_t{u16(at + 2)} << 16U); };
  // The offsets are fixed for a 44-byte header with the samples right behind it. A missing or
  // shorter file gives an empty Wav, whose zero frames() stop the test.
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return wav;
  wav.channels = u16(22);
  wav.rate = static_cast<int>(u32(24));
  const std::uint32_t size = std::min<std::uint32_t>(u32(40), static_cast<std::uint32_t>(bytes.size() - 44));
  for (std::size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<std::int16_t>(u16(44 + i)));
  return wav;
}

}  // namespace

TEST(Sounds, NoneClipsOrCarriesDc) {
  const auto sounds = files_with(asset_test::asset_dir(), {".mp3", ".ogg"});
  ASSERT_FALSE(sounds.empty());
  for (const fs::path& file : sounds) {
    const Levels levels = measure(file);
    ASSERT_TRUE(levels.read) << "sox could not measure " << file;
    EXPECT_LT(levels.peak_db, -1.0) << file;
    EXPECT_LT(std::abs(levels.dc_offset), 0.002) << file;
  }
}

// A loop that does not meet itself shows as a jump at the seam, much larger than the wave's
// ordinary sample-to-sample steps: the click players hear every minute.
TEST(Music, LoopsAreLongAndMeetThemselvesAtTheSeam) {
  const auto tracks = files_with(asset_test::game_source_dir(), {".music"});
  ASSERT_FALSE(tracks.empty());
  for (const fs::path& source : tracks) {
    fs::path wav_path = asset_test::work_dir() / fs::relative(source, asset_test::game_source_dir());
    wav_path.replace_extension(".wav");
    const Wav wav = read_wav(wav_path);
    ASSERT_GT(wav.frames(), 2U) << wav_path;
    EXPECT_GE(static_cast<double>(wav.frames()) / wav.rate, 60.0) << wav_path;
    for (int c = 0; c < wav.channels; ++c) {
      auto at = [&wav, c](std::size_t frame) {
        // Samples are interleaved: in stereo, frame 10 of channel 1 is sample 10 * 2 + 1 = 21.
        return static_cast<double>(wav.samples[frame * static_cast<std::size_t>(wav.channels) + static_cast<std::size_t>(c)]);
      };
      std::vector<double> steps;
      for (std::size_t i = 1; i < wav.frames(); ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
      std::sort(steps.begin(), steps.end());
      // The 99th percentile, so that a few sharp attacks do not set the limit: 1001 frames give
      // 1000 sorted steps, and index 990 is taken.
      const double typical = steps[steps.size() * 99 / 100];
      const double seam = std::abs(at(0) - at(wav.frames() - 1));
      EXPECT_LE(seam, typical) << wav_path << " channel " << c;
    }
  }
}
