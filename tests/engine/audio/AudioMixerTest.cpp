/*
 * Plays real and broken files through AudioMixer and checks when a sound ends, how bus volume and
 * mute shape it, and what music and a missing device do. The fixture fills a temporary directory
 * with files, and the test bodies build their mixers on that path. Ends are delivered by pump(),
 * so the tests drive a small main loop that pumps and sleeps until a counter set by a callback
 * moves. Mixers are locals of the tests and go before the fixture's directory does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/WavFile.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/platform/DebugLog.hpp"
#include "support/TempDir.hpp"

using eng::AudioMixer;
using testing_support::TempDir;

namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short enough that waiting for its end costs little.
    testing_support::write_wav(dir.file("short.wav"), 0.05);
    // Outlasts the roughly ten seconds that run_frames_until can sleep, so a test using it never
    // sees it end by itself.
    testing_support::write_wav(dir.file("long.wav"), 30.0);
    dir.put("broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
    dir.put("broken.mp3", std::string(3000, '\x55'));
  }

  // Frames of a main loop: pump, then a short sleep, until done() or a generous bound.
  template <class F>
  void run_frames_until(AudioMixer& mixer, F done) {
    // done() is asked before each pump, so a condition that already holds costs nothing. Running
    // out of frames is not reported here: 2000 frames of 5 ms pass and the loop just returns, so
    // callers must check the result themselves.
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      // True just while pump() runs, which lets an end callback record whether it was called from
      // inside it.
      in_pump = true;
      mixer.pump();
      in_pump = false;
      // Asked again so that the frame which met the condition does not sleep for nothing.
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  TempDir dir;
  bool in_pump = false;
};

TEST_F(AudioMixerTest, OneShotEndIsReportedOnTheMainThreadFromPump) {
  AudioMixer mixer(dir.path());
  ASSERT_TRUE(mixer.has_device()) << "the dummy driver opens";
  int ends = 0;
  bool ended_inside_pump = false;
  std::thread::id thread;
  AudioMixer::SoundId id = mixer.play_sound("short.wav", "sound", 1.0f, [&] {
    ++ends;
    ended_inside_pump = in_pump;
    thread = std::this_thread::get_id();
  });
  // The sound counts as playing from the moment play_sound returns, before any pump.
  EXPECT_TRUE(mixer.is_sound_playing(id));
  run_frames_until(mixer, [&] { return ends > 0; });
  ASSERT_EQ(ends, 1);
  EXPECT_TRUE(ended_inside_pump);
  EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_FALSE(mixer.is_sound_playing(id));
  // Further pumps would show an end that is reported a second time.
  for (int i = 0; i < 10; ++i) mixer.pump();
  EXPECT_EQ(ends, 1);
}

TEST_F(AudioMixerTest, MissingOrBrokenFileEndsAtTheNextPumpAndIsLoggedOnce) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it has to be taken out again before the test returns.
  // The second argument is true here whatever the build has, and the last line of the test puts
  // the build's own value back.
  eng::DebugLog::set_sink_for_tests([&](const std::string& l) { lines.push_back(l); }, true);
  AudioMixer mixer(dir.path());
  // Four names played twice each: eight ends, but four log lines. The empty name is treated like
  // any other file that cannot be loaded.
  for (const char* file : {"missing.wav", "broken.wav", "broken.mp3", ""}) {
    int ends = 0;
    for (int i = 0; i < 2; ++i) {
      AudioMixer::SoundId id = mixer.play_sound(file, "sound", 1.0f, [&] { ++ends; });
      // A failed load is not visible to the caller at once: the id still counts as playing and the
      // callback waits for the pump, so callers have one order of events to handle.
      EXPECT_TRUE(mixer.is_sound_playing(id)) << file;
      mixer.pump();
      EXPECT_FALSE(mixer.is_sound_playing(id)) << file;
    }
    EXPECT_EQ(ends, 2) << file;
  }
  EXPECT_EQ(lines.size(), 4u) << "one line per bad file, however often it is played";
  eng::DebugLog::set_sink_for_tests(nullptr, TM_FEATURE_DEBUG != 0);
}

TEST_F(AudioMixerTest, StoppedSoundNeverReportsAndItsChannelServesTheNext) {
  AudioMixer mixer(dir.path());
  int stopped_ends = 0;
  AudioMixer::SoundId stopped =
      mixer.play_sound("long.wav", "sound", 1.0f, [&] { ++stopped_ends; });
  mixer.stop_sound(stopped);
  mixer.stop_sound(stopped);  // twice is harmless
  EXPECT_FALSE(mixer.is_sound_playing(stopped));
  int next_ends = 0;
  AudioMixer::SoundId next = mixer.play_sound("short.wav", "sound", 1.0f, [&] { ++next_ends; });
  EXPECT_TRUE(mixer.is_sound_playing(next));
  // The pumps that carry the next sound to its end would also deliver a late end of the stopped
  // one, which is why stopped_ends is checked after them.
  run_frames_until(mixer, [&] { return next_ends > 0; });
  EXPECT_EQ(next_ends, 1);
  EXPECT_EQ(stopped_ends, 0);
}

TEST_F(AudioMixerTest, ManySoundsAtOnceEachEndOnce) {
  AudioMixer mixer(dir.path());
  constexpr int COUNT = 40;  // more than the channels opened at first
  std::vector<int> ends(COUNT, 0);
  for (int i = 0; i < COUNT; ++i) {
    // Every third index, 0 to 39, names the missing file: 14 failures among 26 real sounds. The
    // index is captured by value because the loop variable is gone when the callbacks run.
    mixer.play_sound(i % 3 ? "short.wav" : "missing.wav", "sound", 1.0f, [&ends, i] { ++ends[i]; });
  }
  // Waits for the mixer's own count rather than the callbacks, so a lost callback shows up as a
  // zero below.
  run_frames_until(mixer, [&] { return mixer.sounds_playing() == 0; });
  for (int i = 0; i < COUNT; ++i) EXPECT_EQ(ends[i], 1) << i;
}

TEST_F(AudioMixerTest, CallbackMayStartAnotherSound) {
  AudioMixer mixer(dir.path());
  int chain = 0;
  // Captures itself by reference, so it must stay in scope while sounds are pending. Each call
  // comes from inside pump() and starts the next sound there: ends one and two play again, the
  // third does not, which makes three in all.
  std::function<void()> again = [&] {
    if (++chain < 3) mixer.play_sound("short.wav", "sound", 1.0f, again);
  };
  mixer.play_sound("short.wav", "sound", 1.0f, again);
  run_frames_until(mixer, [&] { return chain >= 3; });
  EXPECT_EQ(chain, 3);
}

TEST_F(AudioMixerTest, MutedBusSilencesItsSoundsWhichStillPlayToTheirEnd) {
  AudioMixer mixer(dir.path());
  AudioMixer::SoundId effect = mixer.play_sound("long.wav", "sound", 0.5f);
  AudioMixer::SoundId voice = mixer.play_sound("long.wav", "voice", 1.0f);
  // Output is compared in steps of 1/128: 0.5 of full volume is 64 of them.
  EXPECT_FLOAT_EQ(mixer.sound_output_volume(effect), 64.0f / 128.0f);
  EXPECT_FALSE(mixer.is_bus_muted("sound"));

  mixer.set_bus_muted("sound", true);
  EXPECT_TRUE(mixer.is_bus_muted("sound"));
  EXPECT_EQ(mixer.sound_output_volume(effect), 0.0f);
  EXPECT_EQ(mixer.sound_output_volume(voice), 1.0f) << "other buses are untouched";
  EXPECT_TRUE(mixer.is_sound_playing(effect));

  AudioMixer::SoundId later = mixer.play_sound("long.wav", "sound", 1.0f);
  EXPECT_EQ(mixer.sound_output_volume(later), 0.0f) << "a sound started on a muted bus is silent";

  // Volume set on a muted bus is kept and shows after unmuting: 0.5 x 0.5 gives 32/128 for the
  // effect, 1.0 x 0.5 gives 64/128 for the later sound.
  mixer.set_bus_volume("sound", 0.5f);
  mixer.set_bus_muted("sound", false);
  EXPECT_FLOAT_EQ(mixer.sound_output_volume(effect), 32.0f / 128.0f);
  EXPECT_FLOAT_EQ(mixer.sound_output_volume(later), 64.0f / 128.0f);

  int ends = 0;
  mixer.set_bus_muted("sound", true);
  mixer.play_sound("short.wav", "sound", 1.0f, [&] { ++ends; });
  run_frames_until(mixer, [&] { return ends > 0; });
  EXPECT_EQ(ends, 1) << "a silenced sound still ends";
}

TEST_F(AudioMixerTest, MusicKeepsItsPlaceWhileTheMusicBusIsMuted) {
  testing_support::write_wav(dir.file("track.wav"), 20.0);
  AudioMixer mixer(dir.path());
  ASSERT_TRUE(mixer.play_music("track.wav", true));
  EXPECT_TRUE(mixer.is_music_playing());
  EXPECT_EQ(mixer.music_path(), "track.wav");
  // A negative position means it cannot be told, and the rest of the test compares positions.
  if (mixer.music_position() < 0) GTEST_SKIP() << "the WAV decoder cannot tell its position";

  // Lets the track move past 0.1 s first, so that muted_at is clearly above zero and the restart
  // below can be told from it.
  run_frames_until(mixer, [&] { return mixer.music_position() > 0.1; });
  mixer.set_bus_muted("music", true);
  double muted_at = mixer.music_position();
  run_frames_until(mixer, [&] { return mixer.music_position() > muted_at + 0.1; });
  EXPECT_TRUE(mixer.is_music_playing()) << "muting is not pausing";
  mixer.set_bus_muted("music", false);
  EXPECT_GT(mixer.music_position(), muted_at) << "unmuted, the track goes on from where it got";

  ASSERT_TRUE(mixer.play_music("track.wav", true));
  EXPECT_LT(mixer.music_position(), muted_at) << "play starts from the beginning";
  mixer.stop_music();
  EXPECT_FALSE(mixer.is_music_playing());
  EXPECT_EQ(mixer.music_path(), "");
}

TEST_F(AudioMixerTest, MusicThatCannotLoadDoesNotPlay) {
  AudioMixer mixer(dir.path());
  // Unlike play_sound, play_music tells of a failed load through its return value.
  EXPECT_FALSE(mixer.play_music("missing.mp3", true));
  EXPECT_FALSE(mixer.play_music("broken.mp3", true));
  EXPECT_FALSE(mixer.is_music_playing());
}

TEST_F(AudioMixerTest, WithoutADeviceEverythingStillEnds) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the text getenv pointed to. After this, old serves
  // just to tell whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    // Built after the variable is changed, and its block closes before the old value is put back,
    // so the mixer lives wholly under the bad driver name.
    AudioMixer mixer(dir.path());
    EXPECT_FALSE(mixer.has_device());
    int ends = 0;
    AudioMixer::SoundId id = mixer.play_sound("short.wav", "sound", 1.0f, [&] { ++ends; });
    EXPECT_TRUE(mixer.is_sound_playing(id));
    // Without a device a good file ends at the first pump, the same way a broken one does with a
    // device.
    mixer.pump();
    EXPECT_EQ(ends, 1);
    mixer.set_bus_muted("sound", true);
    EXPECT_TRUE(mixer.is_bus_muted("sound"));
    // The fixture writes no track.mp3, yet this succeeds: without a device, music is tracked as
    // playing and a missing file does not fail it.
    EXPECT_TRUE(mixer.play_music("track.mp3", true));
    EXPECT_TRUE(mixer.is_music_playing());
    mixer.stop_music();
    EXPECT_FALSE(mixer.is_music_playing());
  }
  if (old) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
