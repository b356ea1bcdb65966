/*
 * Checks SoundPlayer, the scene node that plays a sound, against a live AudioMixer and without
 * one. A test builds a mixer, adds players to the fixture's tree, then alternates mixer pumps and
 * tree steps until the finished signal or a limit. No mixer is handed to a player: that one exists
 * is enough. The tree is a fixture member and so outlives the mixers, which are locals of the
 * tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/WavFile.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/ui/SoundPlayer.hpp"
#include "engine/core/SceneTree.hpp"
#include "support/TempDir.hpp"

using eng::AudioMixer;
using eng::SoundPlayer;

namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::write_wav(dir.file("short.wav"), 0.05);
    testing_support::write_wav(dir.file("long.wav"), 30.0);
  }

  // The fields are set after add() has put the node in the tree, so tests start these players with
  // play(). The tree owns the node and the returned pointer is borrowed.
  SoundPlayer* player(const char* sound, bool loop = false) {
    auto* p = tree.root().add<SoundPlayer>();
    p->sound = sound;
    p->loop = loop;
    return p;
  }

  // Frames of a main loop (mixer pump, then the tree), until done() or a generous bound.
  template <class F>
  void run_until(AudioMixer* mixer, F done) {
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      // The pump goes first, so an end it delivers is seen by the tree step of the same frame.
      // With a null mixer just the tree runs.
      if (mixer) mixer->pump();
      tree.step(1.0 / 60.0);
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  testing_support::TempDir dir;
  eng::SceneTree tree;
};

TEST_F(SoundPlayerTest, FinishedComesOnceWhenTheSoundEnds) {
  AudioMixer mixer(dir.path());
  SoundPlayer* p = player("short.wav");
  int ends = 0;
  p->finished.connect(p, [&] { ++ends; });
  p->play();
  EXPECT_TRUE(p->is_playing());
  run_until(&mixer, [&] { return ends > 0; });
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p->is_playing());
  EXPECT_EQ(mixer.sounds_playing(), 0u);
}

TEST_F(SoundPlayerTest, StoppedOrReleasedPlayersFallSilentAndNeverReport) {
  AudioMixer mixer(dir.path());
  SoundPlayer* stopped = player("long.wav");
  SoundPlayer* released = player("long.wav");
  int ends = 0;
  for (SoundPlayer* p : {stopped, released}) {
    // Connected on behalf of the root, which outlives both players, so the connection's receiver
    // does not go away with the released one.
    p->finished.connect(&tree.root(), [&] { ++ends; });
    p->play();
  }
  EXPECT_EQ(mixer.sounds_playing(), 2u);
  stopped->stop();
  released->queue_free();
  // queue_free takes effect at the end of this step, and the released player's sound must go with
  // it.
  tree.step(1.0 / 60.0);
  EXPECT_EQ(mixer.sounds_playing(), 0u);
  EXPECT_FALSE(stopped->is_playing());
  // Twenty more frames give a late end the chance to show up.
  for (int i = 0; i < 20; ++i) {
    mixer.pump();
    tree.step(1.0 / 60.0);
  }
  EXPECT_EQ(ends, 0);
}

TEST_F(SoundPlayerTest, LoopingSoundStartsAgainUntilStopped) {
  AudioMixer mixer(dir.path());
  SoundPlayer* p = player("short.wav", true);
  int ends = 0;
  p->finished.connect(p, [&] { ++ends; });
  p->play();
  // Long enough for several rounds of a 50 ms sound.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  // Ends by time, not by event: 400 ms leaves room for up to eight rounds of the sound.
  run_until(&mixer, [&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_TRUE(p->is_playing());
  // A restart inside the loop is not an end, so finished stays silent.
  EXPECT_EQ(ends, 0);
  p->stop();
  EXPECT_FALSE(p->is_playing());
  EXPECT_EQ(mixer.sounds_playing(), 0u);
}

TEST_F(SoundPlayerTest, WithoutAMixerOrWithAMissingFileTheEndStillComes) {
  struct Case {
    bool with_mixer;
    const char* sound;
  };
  // Two ways to have nothing to hear: no mixer with a good file, and a mixer with a file that is
  // not there.
  for (const Case c : {Case{false, "short.wav"}, Case{true, "missing.wav"}}) {
    std::unique_ptr<AudioMixer> mixer = c.with_mixer ? std::make_unique<AudioMixer>(dir.path()) : nullptr;
    SoundPlayer* p = player(c.sound);
    int ends = 0;
    p->finished.connect(p, [&] { ++ends; });
    p->play();
    // Three frames are enough for the end to come, and leave room for a wrong second one.
    for (int i = 0; i < 3; ++i) {
      if (mixer) mixer->pump();
      tree.step(1.0 / 60.0);
    }
    EXPECT_EQ(ends, 1) << c.sound;
    // Releases the player within its own round, because its callback refers to this round's
    // counter.
    p->queue_free();
    tree.step(1.0 / 60.0);
  }
}

TEST_F(SoundPlayerTest, AutoplayStartsOnEnteringTheTree) {
  AudioMixer mixer(dir.path());
  auto node = std::make_unique<SoundPlayer>();
  node->sound = "long.wav";
  node->autoplay = true;
  SoundPlayer* p = node.get();
  // Outside the tree autoplay has no effect yet. add_child takes over ownership below, and the raw
  // pointer stays good because the node itself does not move.
  EXPECT_FALSE(p->is_playing());
  tree.root().add_child(std::move(node));
  EXPECT_TRUE(p->is_playing());
}

}  // namespace
