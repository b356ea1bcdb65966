#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"

namespace game {

class OneShotSoundObject;

// The sound service: lives for the whole run. Plays one-shot effects where the screen asks for
// them, keeps at most one sound per non-empty id sounding, plays one music track at a time, and
// turns the "sound" and "music" buses on and off, saving each choice in the settings file.
class SoundSingleton : public eng::Node, public eng::Service<SoundSingleton> {
 public:
  static constexpr const char* BUS_SOUND = "sound";
  static constexpr const char* BUS_MUSIC = "music";
  static constexpr const char* MUSIC_MENU_MAIN = "global/sound/music_menu_main.mp3";
  static constexpr const char* MUSIC_GAME_MAIN = "global/sound/music_game_main.mp3";

  // Every sound and track goes through mixer, which must outlive the service.
  explicit SoundSingleton(eng::AudioMixer& mixer);
  ~SoundSingleton() override;

  // Plays sound (an asset path) once under node at the screen point. With a non-empty id the
  // request is dropped while an earlier sound of that id still plays. A sound that belongs to
  // the table (a baby's babble) passes pause_with_game: it stands still while the game is paused
  // and goes on with it; a click stays a click, whatever the pause does right after it.
  void play(eng::Node* node, eng::Vec2 position, const std::string& sound, const std::string& id = "",
            bool pause_with_game = false);
  // Whether a sound of this id was started and can still be heard: it has neither ended nor
  // been cut off with its element.
  bool is_playing(std::string_view id) const;
  // Raised when a one-shot sound ends (also when it is cut off with its element), with the id
  // it was started with ("" for none).
  eng::Signal<const std::string&> finished;

  void play_menu_music();
  void play_game_music();
  // The track the music player holds ("" before the first).
  const std::string& music_track() const { return _music_track; }

  // Unmutes (true) or mutes the bus and saves the choice. Muting only silences: what plays goes
  // on, so music comes back where it has got to.
  void switch_sound(bool enabled);
  void switch_music(bool enabled);
  bool is_sound_on() const;
  bool is_music_on() const;
  // Raised after the sound or music state changed, by a switch or by a re-read of the file.
  eng::Signal<> states_changed;

  // The ids of the sounds now playing, "" once per sound without an id.
  const std::vector<std::string>& playing_ids() const { return _playing_ids; }

 protected:
  // Applies the saved music state, then the saved sound state (each written back); applies them
  // again whenever the window gains focus, since another instance of the game on the same
  // settings may have changed them meanwhile.
  void ready() override;

 private:
  // Keeps a track that already plays going; otherwise (re)starts the player with the track.
  void _change_music(const std::string& track);
  // The browser brings the music after the first frame: a track asked for before its file is
  // there starts as soon as it arrives (the one asked for last, if another was meanwhile).
  eng::Task _play_once_arrived();
  // Ends one registration of the id.
  void _on_sound_finished(const std::string& id);
  void _on_focus_changed(bool focused);

  eng::AudioMixer& _mixer;
  std::vector<std::string> _playing_ids;
  std::string _music_track;
  bool _waiting_for_track = false;
};

}  // namespace game
