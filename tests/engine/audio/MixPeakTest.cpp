#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "support/TempDir.hpp"

namespace {

// SDL's disk driver as the device: what the mixer hands the sound card, written to a file as fast
// as it is made. Set only for the one mixer of the test.
class DiskOutput {
 public:
  explicit DiskOutput(const std::string& file) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  }
  ~DiskOutput() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
  }
};

// The loudest overlap the desk makes: the bell, a verdict, the tag, a baby's babble and a page
// turn all at once over the day's music, at full volume. The mix never reaches past -1 dBFS, and
// it is not made safe by being quiet.
TEST(MixPeak, TheLoudestOverlapStaysUnderMinusOneDbfs) {
  testing_support::TempDir dir;
  const std::string raw = dir.file("out.raw");
  std::int64_t peak = 0;
  std::size_t samples = 0;
  {
    DiskOutput output(raw);
    eng::AudioMixer mixer(TM_TEST_ASSET_DIR);
    if (!mixer.has_device()) GTEST_SKIP() << "no disk audio driver";
    ASSERT_TRUE(mixer.play_music("global/sound/music_game_main.ogg", true));
    std::vector<eng::AudioMixer::SoundId> sounds;
    for (const char* sound : {"screens/baby_match/bell/snd_bell_click.mp3",
                              "screens/baby_match/correct_indicator/snd_correct_choice.mp3",
                              "screens/baby_match/baby_tag/snd_tag_wearing.mp3",
                              "screens/baby_match/baby/assets/sounds/snd_baby_babble_1.mp3",
                              "screens/baby_match/match_hints/assets/snd_hint_page_turn.mp3"}) {
      sounds.push_back(mixer.play_sound(sound));
    }
    const auto playing = [&] {
      return std::any_of(sounds.begin(), sounds.end(), [&](auto id) { return mixer.is_sound_playing(id); });
    };
    for (int frame = 0; frame < 4000 && playing(); ++frame) {
      mixer.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(playing());
  }
  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  samples = bytes.size() / 2;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t s = 0;
    std::memcpy(&s, &bytes[i], 2);
    peak = std::max<std::int64_t>(peak, std::abs(static_cast<std::int64_t>(s)));
  }
  ASSERT_GT(samples, 44100u) << "at least half a second of stereo";
  const double dbfs = 20.0 * std::log10(std::max<std::int64_t>(peak, 1) / 32768.0);
  EXPECT_LT(dbfs, -1.0) << "peak " << peak;
  EXPECT_GT(dbfs, -4.0) << "the overlap is held at the ceiling, not made quiet";
}

}  // namespace
