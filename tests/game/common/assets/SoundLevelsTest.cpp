/*
 * Runs the sox command on each .mp3 and .ogg in the asset tree and checks the peak level and DC
 * offset it prints. It needs a sox on the path that can decode both formats.
 */
#include "AssetTree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

namespace fs = std::filesystem;
using asset_test::files_with;

namespace {

struct Levels {
  double peak_db = 0.0;
  double dc_offset = 0.0;
  bool read = false;
};

// Decodes the file as the player would hear it and reads sox's statistics of the whole mix.
Levels measure(const fs::path& file) {
  // The stats effect prints to stderr, so stderr is sent into the pipe. "remix -" mixes all
  // channels into one first.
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
    // Silence has a peak of -inf; -200 stands in as a finite number far below the limit.
    levels.peak_db = m[1].str() == "-inf" ? -200.0 : std::stod(m[1].str());
    peak = true;
  }
  if (std::regex_search(out, m, std::regex(R"(DC offset\s+(-?[0-9.]+))"))) {
    levels.dc_offset = std::stod(m[1].str());
    dc = true;
  }
  // Without both figures the zeros are only defaults, and the test stops there.
  levels.read = peak && dc;
  return levels;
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
