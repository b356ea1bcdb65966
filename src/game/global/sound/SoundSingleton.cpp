/*
 * Plays one-shot effects and looping music through the mixer. play() registers an id for each
 * sound, and the sound object's end signals take it out again through _on_sound_finished(). Music
 * goes through _change_music(), which leaves a task waiting when the track cannot start because
 * files are still arriving. The mute flags of the mixer's buses are the on/off state itself; the
 * service keeps no copy.
 */
#include "game/global/sound/SoundSingleton.hpp"

#include <algorithm>

#include "engine/core/SceneTree.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"

namespace game {

SoundSingleton::SoundSingleton(eng::AudioMixer& mixer)
    : eng::Node("SoundSingleton"), _mixer(mixer) {
}

SoundSingleton::~SoundSingleton() {
}

void SoundSingleton::ready() {
  switch_music(ConfigStorage::load_music_status());
  switch_sound(ConfigStorage::load_sound_status());
  tree()->focus_changed.connect(this, &SoundSingleton::_on_focus_changed);
}

void SoundSingleton::_on_focus_changed(bool focused) {
  if (!focused) return;
  // Only what differs: an unchanged state is neither applied nor written again.
  const bool music = ConfigStorage::load_music_status();
  const bool sound = ConfigStorage::load_sound_status();
  if (music == is_music_on() && sound == is_sound_on()) return;
  // Set on the mixer directly: switch_music() and switch_sound() would write back what was just
  // read and raise states_changed twice.
  _mixer.set_bus_muted(BUS_MUSIC, !music);
  _mixer.set_bus_muted(BUS_SOUND, !sound);
  states_changed.emit();
}

void SoundSingleton::play(eng::Node* node, eng::Vec2 position, const std::string& sound,
                          const std::string& id, bool pause_with_game) {
  if (!node) return;
  if (!id.empty() && is_playing(id)) return;
  // Sounds without an id are entered too, since each end takes one entry out.
  _playing_ids.push_back(id);
  OneShotSoundObject* player = OneShotSoundObject::create(node, position, sound, pause_with_game);
  auto end = [this, id] { _on_sound_finished(id); };
  player->finished.connect(this, end);
  // A player released with its element before the end would otherwise keep its id forever.
  player->released_before_end.connect(this, end);
}

bool SoundSingleton::is_playing(std::string_view id) const {
  return std::find(_playing_ids.begin(), _playing_ids.end(), id) != _playing_ids.end();
}

void SoundSingleton::_on_sound_finished(const std::string& id) {
  auto it = std::find(_playing_ids.begin(), _playing_ids.end(), id);
  // Removes one entry only: with "", "" and "a" playing, the end of a sound without an id leaves
  // "" and "a".
  if (it != _playing_ids.end()) _playing_ids.erase(it);
  finished.emit(id);
}

void SoundSingleton::play_menu_music() { _change_music(MUSIC_MENU_MAIN); }

void SoundSingleton::play_game_music() { _change_music(MUSIC_GAME_MAIN); }

void SoundSingleton::_change_music(const std::string& track) {
  if (track == _music_track) {
    // The same track is started again only if it is silent and no waiting task is going to start
    // it.
    if (!_mixer.is_music_playing() && !_waiting_for_track) _mixer.play_music(track, true);
    return;
  }
  // Stopped first, so the old track does not play on under the new name when the new one cannot
  // start yet.
  _mixer.stop_music();
  _music_track = track;
  // Every track of the game is one seamless loop.
  if (!_mixer.play_music(track, true) && eng::BrowserPage::late_assets_progress() < 1.0 &&
      !_waiting_for_track) {
    // One waiting task is enough: a track asked for meanwhile only changes _music_track, which the
    // task reads when it wakes.
    start_detached(_play_once_arrived());
  }
}

eng::Task SoundSingleton::_play_once_arrived() {
  _waiting_for_track = true;
  while (eng::BrowserPage::late_assets_progress() < 1.0) co_await eng::next_frame();
  _waiting_for_track = false;
  // A later request may have started its track before all files were in; that one is left playing.
  if (!_music_track.empty() && !_mixer.is_music_playing()) _mixer.play_music(_music_track, true);
}

void SoundSingleton::switch_sound(bool enabled) {
  _mixer.set_bus_muted(BUS_SOUND, !enabled);
  ConfigStorage::save_sound_status(enabled);
  states_changed.emit();
}

void SoundSingleton::switch_music(bool enabled) {
  _mixer.set_bus_muted(BUS_MUSIC, !enabled);
  ConfigStorage::save_music_status(enabled);
  states_changed.emit();
}

bool SoundSingleton::is_sound_on() const { return !_mixer.is_bus_muted(BUS_SOUND); }

bool SoundSingleton::is_music_on() const { return !_mixer.is_bus_muted(BUS_MUSIC); }

}  // namespace game
