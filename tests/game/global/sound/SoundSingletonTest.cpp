/*
 * Checks the sound service against a real mixer on a dummy device that plays in real time. play
 * puts a one-shot player under the given element and registers its id; the player's end, or its
 * release, frees the id again and is passed on through finished, which the fixture collects. Each
 * frame pumps the mixer before it steps the scene, and run_until repeats frames with short sleeps
 * until a condition holds. The later tests cover the on and off switches, their storage, and the
 * choice between continuing and restarting music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/WavFile.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "support/TempDir.hpp"

using game::ConfigStorage;
using game::OneShotSoundObject;
using game::SoundSingleton;
using testing_support::TempDir;

namespace {

// The service on the dummy audio device, with the built music tracks and two effects of our own:
// one that ends within a few frames and one that outlasts every test.
class SoundSingletonTest : public ::testing::Test {
 protected:
  SoundSingletonTest() {
    // Both settings are process-wide, so they are made before a test creates a service, which
    // reads its stored states during set-up.
    eng::Assets::set_root(TM_TEST_ASSET_DIR);
    ConfigStorage::use_files(eng::UserFiles(dir.path()));
    testing_support::write_wav(SHORT, 0.05);
    testing_support::write_wav(LONG, 60.0);
  }

  // ASSERT_TRUE returns from the function it is in, which a constructor does not allow, so the
  // check sits here.
  void SetUp() override { ASSERT_TRUE(mixer.has_device()) << "the dummy driver opens"; }

  // Set-up as at start-up, after the settings file exists.
  SoundSingleton& start(const std::string& config = "[general]\nversion=1\n") {
    if (!config.empty()) dir.put(ConfigStorage::FILE_NAME, config);
    service = tree.root().add_child(std::make_unique<SoundSingleton>(mixer));
    holder = tree.root().add<eng::Node>("Holder");
    service->finished.connect(service, [this](const std::string& id) { finished.push_back(id); });
    return *service;
  }

  // One frame as the main loop runs it: the mixer's end reports, then the scene.
  void frame() {
    mixer.pump();
    tree.step(1.0 / 60.0);
  }
  template <class F>
  void run_until(F done) {
    // Gives up after 2000 frames, at least 10 s of sleeping, without failing, so callers check the
    // result themselves. done runs up to twice a frame and must have no side effects.
    for (int i = 0; i < 2000 && !done(); ++i) {
      frame();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::size_t players_under(const eng::Node& node) const {
    std::size_t n = 0;
    for (const auto& child : node.children()) n += dynamic_cast<OneShotSoundObject*>(child.get()) ? 1 : 0;
    return n;
  }

  TempDir dir;
  const std::string SHORT = dir.file("short.wav");
  const std::string LONG = dir.file("long.wav");
  // Built before the tree and so destroyed after it: players released with the tree can still
  // reach the mixer.
  eng::AudioMixer mixer{TM_TEST_ASSET_DIR};
  // Before the tree: players still sounding when the tree goes report their end here.
  std::vector<std::string> finished;
  eng::SceneTree tree;
  SoundSingleton* service = nullptr;
  eng::Node* holder = nullptr;
};

TEST_F(SoundSingletonTest, SameIdIsDroppedWhileItSoundsEmptyIdNeverIs) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;  // requested one after another in one frame
    std::size_t players;
    std::vector<std::string> finished;
  };
  // In "a", "b", "a" the third request finds "a" still sounding and is dropped, which leaves two
  // players and two ends. Empty ids are not compared, so each gets its own player and its own end.
  const std::vector<Case> cases = {
      {"same id twice", {"game_button_click", "game_button_click"}, 1, {"game_button_click"}},
      {"two ids", {"a", "b", "a"}, 2, {"a", "b"}},
      {"no id twice", {"", ""}, 2, {"", ""}},
      {"no id beside an id", {"", "a", ""}, 3, {"", "a", ""}},
  };
  SoundSingleton& sound = start();
  for (const Case& c : cases) {
    finished.clear();
    // No frame runs between the requests, so no end is reported that could free an id early.
    for (const std::string& id : c.ids) sound.play(holder, {10, 20}, SHORT, id);
    EXPECT_EQ(players_under(*holder), c.players) << c.name;
    EXPECT_EQ(sound.playing_ids().size(), c.players) << c.name;
    run_until([&] { return sound.playing_ids().empty(); });
    for (int i = 0; i < 5; ++i) frame();
    std::sort(finished.begin(), finished.end());
    std::vector<std::string> expected = c.finished;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(finished, expected) << c.name;
    EXPECT_EQ(players_under(*holder), 0u) << c.name << ": every player released itself";
  }
}

TEST_F(SoundSingletonTest, IdIsFreeAgainOnceItsSoundHasEnded) {
  SoundSingleton& sound = start();
  sound.play(holder, {}, SHORT, "hint_page_turn");
  EXPECT_TRUE(sound.is_playing("hint_page_turn"));
  EXPECT_FALSE(sound.is_playing("other"));
  EXPECT_FALSE(sound.is_playing(""));
  run_until([&] { return !finished.empty(); });
  EXPECT_FALSE(sound.is_playing("hint_page_turn"));
  sound.play(holder, {}, SHORT, "hint_page_turn");
  EXPECT_TRUE(sound.is_playing("hint_page_turn"));
}

TEST_F(SoundSingletonTest, PlayerSitsAtThePointUnderItsElementAndLeavesBeforeTheServiceHears) {
  SoundSingleton& sound = start();
  // The requested point is global: under this element it is local (100, 100), since 100 + 2 * 100
  // is 300 and 50 + 2 * 100 is 250.
  holder->position = {100, 50};
  holder->scale = {2, 2};
  sound.play(holder, {300, 250}, SHORT, "x");
  ASSERT_EQ(holder->child_count(), 1u);
  auto* player = dynamic_cast<OneShotSoundObject*>(holder->child(0));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->global_position().x, 300);
  EXPECT_EQ(player->global_position().y, 250);
  EXPECT_EQ(player->sound, SHORT);

  bool player_was_leaving = false;
  sound.finished.connect(&sound, [&](const std::string&) {
    // Still a child but already queued: the player asked to be released before the service passed
    // its end on.
    player_was_leaving = holder->child_count() == 1 && holder->child(0)->is_queued_for_free();
  });
  run_until([&] { return !finished.empty(); });
  EXPECT_TRUE(player_was_leaving);
  frame();
  EXPECT_EQ(holder->child_count(), 0u);
}

// A sound whose element goes away is cut off with it; its id must not stay taken.
TEST_F(SoundSingletonTest, SoundReleasedWithItsElementEndsItsRegistrationAtOnce) {
  struct Case {
    const char* name;
    const char* id;
    bool free_player_only;
  };
  const Case cases[] = {
      {"element freed", "button_settings_click", false},
      {"element freed, no id", "", false},
      {"player freed", "game_button_click", true},
  };
  SoundSingleton& sound = start();
  for (const Case& c : cases) {
    finished.clear();
    eng::Node* element = holder->add<eng::Node>("Button");
    sound.play(element, {}, LONG, c.id);
    frame();
    ASSERT_EQ(sound.playing_ids().size(), 1u) << c.name;
    EXPECT_EQ(mixer.sounds_playing(), 1u) << c.name;

    if (c.free_player_only) {
      element->child(0)->queue_free();
    } else {
      element->queue_free();
    }
    // Only the scene steps here, without the mixer's pump, so the end has to come from the release
    // itself and not from a report that the sound ran out.
    tree.step(1.0 / 60.0);
    EXPECT_TRUE(sound.playing_ids().empty()) << c.name;
    EXPECT_FALSE(sound.is_playing(c.id)) << c.name;
    EXPECT_EQ(finished, std::vector<std::string>{c.id}) << c.name;
    EXPECT_EQ(mixer.sounds_playing(), 0u) << c.name << ": nothing left to hear";
    // Now the mixer is pumped as well, to catch a late report for the sound already ended.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(finished.size(), 1u) << c.name << ": no second end";

    sound.play(holder, {}, SHORT, c.id);
    // The empty id counts as playing too while such a sound runs.
    EXPECT_TRUE(sound.is_playing(c.id)) << c.name << ": the id plays again";
    run_until([&] { return sound.playing_ids().empty(); });
    // Here the element outlived its player; release it before the next case.
    if (c.free_player_only) element->queue_free();
    frame();
  }
}

TEST_F(SoundSingletonTest, ServiceGoneFirstLeavesPlayersSafe) {
  SoundSingleton& sound = start();
  sound.play(holder, {}, LONG, "x");
  service->queue_free();
  // sound and service refer to a freed node from here on and must not be used.
  frame();
  holder->queue_free();
  frame();
  EXPECT_EQ(mixer.sounds_playing(), 0u);
  // Nobody is left to report the end, although the player was cut off.
  EXPECT_TRUE(finished.empty());
}

TEST_F(SoundSingletonTest, NoElementNoSound) {
  SoundSingleton& sound = start();
  sound.play(nullptr, {}, SHORT, "x");
  EXPECT_FALSE(sound.is_playing("x"));
  EXPECT_EQ(mixer.sounds_playing(), 0u);
}

TEST_F(SoundSingletonTest, SoundThatCannotLoadStillEndsAndFreesItsId) {
  SoundSingleton& sound = start();
  sound.play(holder, {}, dir.file("missing.mp3"), "x");
  // The id is taken even though the file does not exist; it is given back through the normal end
  // one frame later.
  EXPECT_TRUE(sound.is_playing("x"));
  frame();
  EXPECT_FALSE(sound.is_playing("x"));
  EXPECT_EQ(finished, std::vector<std::string>{"x"});
}

TEST_F(SoundSingletonTest, SilencedSoundKeepsItsIdUntilItEnds) {
  SoundSingleton& sound = start();
  sound.switch_sound(false);
  EXPECT_FALSE(sound.is_sound_on());
  EXPECT_TRUE(sound.is_music_on());
  sound.play(holder, {}, LONG, "long");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(sound.is_playing("long"));
  // Muting leaves the sound running, so its length still decides when the id is free.
  EXPECT_EQ(mixer.sounds_playing(), 1u);
  EXPECT_EQ(mixer.sound_output_volume(1), 0.0f);

  sound.play(holder, {}, SHORT, "short");
  run_until([&] { return !finished.empty(); });
  EXPECT_EQ(finished, std::vector<std::string>{"short"}) << "a silent sound still ends";
  EXPECT_TRUE(sound.is_playing("long"));
}

TEST_F(SoundSingletonTest, SwitchingMutesTheBusAndSavesTheChoice) {
  SoundSingleton& sound = start();
  struct Case {
    bool music;
    bool effects;
  };
  // From both on, each step flips one switch, and the four steps pass through every combination.
  const Case cases[] = {{false, true}, {false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    sound.switch_music(c.music);
    sound.switch_sound(c.effects);
    EXPECT_EQ(sound.is_music_on(), c.music);
    EXPECT_EQ(sound.is_sound_on(), c.effects);
    EXPECT_EQ(mixer.is_bus_muted("music"), !c.music);
    EXPECT_EQ(mixer.is_bus_muted("sound"), !c.effects);
    // Read back through the storage, so the choice must have been saved by the switch itself.
    EXPECT_EQ(ConfigStorage::load_music_status(), c.music);
    EXPECT_EQ(ConfigStorage::load_sound_status(), c.effects);
  }
}

TEST_F(SoundSingletonTest, SetUpAppliesTheSavedStatesAndWritesThemBack) {
  struct Case {
    const char* config;
    bool music;
    bool effects;
    const char* file_after;  // nullptr: no file
  };
  // A missing setting counts as on and is added to the file. "off" is not an accepted spelling, so
  // it reads as on too and is replaced by true; FALSE and True are accepted and stay as they are.
  const Case cases[] = {
      {"[general]\nversion=1\n[settings]\nmusic=false\n", false, true,
       "[general]\nversion=1\n\n[settings]\nmusic=false\nsound=true\n"},
      // Both already stored: nothing to write, the player's spelling stays.
      {"[settings]\nsound=FALSE\nmusic=True\n", true, false, "[settings]\nsound=FALSE\nmusic=True\n"},
      {"[settings]\nsound=off\n", true, true, "[settings]\nsound=true\nmusic=true\n"},
      // First start with the sound service set up first: nothing can be written yet.
      {"", true, true, nullptr},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    ConfigStorage::use_files(eng::UserFiles(fresh.path()));
    if (*c.config) fresh.put(ConfigStorage::FILE_NAME, c.config);
    // A second tree with its own service on the fixture's mixer; start() is not used, so each case
    // has only its own file.
    eng::SceneTree scene;
    auto* s = scene.root().add_child(std::make_unique<SoundSingleton>(mixer));
    EXPECT_EQ(s->is_music_on(), c.music) << c.config;
    EXPECT_EQ(s->is_sound_on(), c.effects) << c.config;
    if (c.file_after) {
      EXPECT_EQ(fresh.get(ConfigStorage::FILE_NAME), c.file_after) << c.config;
    } else {
      EXPECT_EQ(fresh.names(), std::vector<std::string>{}) << c.config;
    }
  }
}

// Music: the built tracks on the dummy device, which plays them in real time.
TEST_F(SoundSingletonTest, SameTrackGoesOnAnotherStartsFromItsBeginning) {
  SoundSingleton& sound = start();
  sound.play_menu_music();
  EXPECT_EQ(sound.music_track(), SoundSingleton::MUSIC_MENU_MAIN);
  ASSERT_TRUE(mixer.is_music_playing()) << "the menu track is built";
  // A negative position means unknown; the comparisons below would prove nothing.
  if (mixer.music_position() < 0) GTEST_SKIP() << "the decoder cannot tell its position";
  run_until([&] { return mixer.music_position() > 0.3; });
  const double reached = mixer.music_position();
  ASSERT_GT(reached, 0.3);

  sound.play_menu_music();
  EXPECT_GE(mixer.music_position(), reached) << "asked again, the playing track goes on";

  sound.play_game_music();
  EXPECT_EQ(sound.music_track(), SoundSingleton::MUSIC_GAME_MAIN);
  EXPECT_TRUE(mixer.is_music_playing());
  EXPECT_LT(mixer.music_position(), 0.3);
  run_until([&] { return mixer.music_position() > 0.3; });

  sound.play_menu_music();
  EXPECT_EQ(mixer.music_path(), SoundSingleton::MUSIC_MENU_MAIN);
  // reached is above 0.3, so resuming the menu track where it was left would fail this.
  EXPECT_LT(mixer.music_position(), reached) << "back to the menu: from its beginning";
}

TEST_F(SoundSingletonTest, MusicSwitchedOffAndOnGoesOnWhereItWas) {
  SoundSingleton& sound = start();
  sound.play_game_music();
  ASSERT_TRUE(mixer.is_music_playing());
  if (mixer.music_position() < 0) GTEST_SKIP() << "the decoder cannot tell its position";
  run_until([&] { return mixer.music_position() > 0.2; });
  sound.switch_music(false);
  const double muted_at = mixer.music_position();
  // The position must gain 0.2 s while muted, which shows that the music runs on and is not
  // paused.
  run_until([&] { return mixer.music_position() > muted_at + 0.2; });
  EXPECT_TRUE(mixer.is_music_playing()) << "muted music keeps running";
  sound.switch_music(true);
  sound.play_game_music();
  EXPECT_GT(mixer.music_position(), muted_at + 0.2);
}

TEST_F(SoundSingletonTest, StoppedTrackAskedForAgainStartsOver) {
  SoundSingleton& sound = start();
  sound.play_menu_music();
  ASSERT_TRUE(mixer.is_music_playing());
  // Stopped behind the service's back: comparing track names alone would take the menu track for
  // playing and leave silence.
  mixer.stop_music();
  sound.play_menu_music();
  EXPECT_TRUE(mixer.is_music_playing());
  EXPECT_EQ(mixer.music_path(), SoundSingleton::MUSIC_MENU_MAIN);
}

TEST(OneShotSoundObject, WithoutAMixerItEndsAtTheNextFrame) {
  // No fixture here, so no mixer exists and the player has nothing to play on.
  ASSERT_EQ(eng::AudioMixer::current(), nullptr);
  eng::SceneTree tree;
  eng::Node* holder = tree.root().add<eng::Node>("Holder");
  int ends = 0;
  OneShotSoundObject* player = OneShotSoundObject::create(holder, {5, 5}, "any.mp3");
  ASSERT_NE(player, nullptr);
  player->finished.connect(holder, [&] { ++ends; });
  EXPECT_TRUE(player->is_playing());
  tree.step(1.0 / 60.0);
  // The second step would show an end reported twice.
  tree.step(1.0 / 60.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(holder->child_count(), 0u);
  EXPECT_EQ(OneShotSoundObject::create(nullptr, {}, "any.mp3"), nullptr);
}

}  // namespace
