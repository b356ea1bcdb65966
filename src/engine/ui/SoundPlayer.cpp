/*
 * Runs one sound at a time on the current mixer and emits finished when it ends without looping.
 * _id and _mixer together name the running sound, and later calls use them only while that mixer
 * is still the current one. _round ties an end report, from the mixer or the next-frame task, to
 * the play that asked for it.
 */
#include "engine/ui/SoundPlayer.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/SceneTree.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

SoundPlayer::~SoundPlayer() { stop(); }

void SoundPlayer::play() {
  stop();
  AudioMixer* mixer = AudioMixer::current();
  if (!mixer) {
    _silent_playing = true;
    // A silent loop counts as playing until stop, so no end is scheduled for it.
    if (!loop) start(_end_next_frame());
    return;
  }
  _mixer = mixer;
  // The mixer reports the end from its pump on the main thread. A released player has stopped its
  // sound, so no report reaches it; the round number keeps away a report of an earlier round.
  const std::uint64_t round = _round;
  _id = mixer->play_sound(sound, bus, volume, [this, round] {
    if (round == _round) _on_end();
  });
  // A sound started during a pause must be held at once, as pause_changed fires only on the next
  // change.
  _follow_pause();
}

void SoundPlayer::_follow_pause() {
  if (!pause_with_game || _id == 0 || !_mixer || _mixer != AudioMixer::current() || !is_inside_tree()) return;
  _mixer->set_sound_paused(_id, !can_process());
}

void SoundPlayer::stop() {
  _silent_playing = false;
  ++_round;
  if (_id != 0 && _mixer && _mixer == AudioMixer::current()) _mixer->stop_sound(_id);
  _id = 0;
  _mixer = nullptr;
}

bool SoundPlayer::is_playing() const {
  if (_silent_playing) return true;
  return _id != 0 && _mixer && _mixer == AudioMixer::current() && _mixer->is_sound_playing(_id);
}

bool SoundPlayer::is_held() const {
  return _id != 0 && _mixer && _mixer == AudioMixer::current() && _mixer->is_sound_paused(_id);
}

void SoundPlayer::_on_end() {
  // Cleared before play or the signal, so a handler of finished sees the player idle and may start
  // it again.
  _id = 0;
  _mixer = nullptr;
  if (loop) {
    play();
    return;
  }
  finished.emit();
}

Task SoundPlayer::_end_next_frame() {
  const std::uint64_t round = _round;
  co_await next_frame();
  // A play or stop during the wait has raised _round, which makes this end stale.
  if (round != _round) co_return;
  _silent_playing = false;
  finished.emit();
}

void SoundPlayer::ready() {
  tree()->pause_changed.connect(this, [this](bool) { _follow_pause(); });
  if (autoplay) play();
}

void SoundPlayer::apply_layout(const nlohmann::json& entry) {
  sound = LayoutValues::string(entry, "sound", sound);
  bus = LayoutValues::string(entry, "bus", bus);
  volume = static_cast<float>(LayoutValues::number(entry, "volume", volume));
  loop = LayoutValues::boolean(entry, "loop", loop);
  autoplay = LayoutValues::boolean(entry, "autoplay", autoplay);
  pause_with_game = LayoutValues::boolean(entry, "pause_with_game", pause_with_game);
}

}  // namespace eng
