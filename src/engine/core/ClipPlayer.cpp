#include "engine/core/ClipPlayer.hpp"

#include "engine/core/Tween.hpp"

namespace eng {

void ClipPlayer::add_clip(const std::string& clip, std::function<void(Tween&)> build) {
  if (build) _clips[clip] = std::move(build);
}

void ClipPlayer::play(const std::string& clip) {
  auto it = _clips.find(clip);
  if (it == _clips.end()) return;
  stop();
  // The player makes a tween per clip and lives as long as its holder, often the whole run: the
  // tweens of earlier clips go once they have ended, not with the player.
  if (_tween) _spent.push_back(_tween);
  std::erase_if(_spent, [this](Tween* spent) { return release_tween(spent); });
  _current = clip;
  _tween = create_tween();
  it->second(*_tween);
  _tween->finished.connect(this, [this, clip] { clip_finished.emit(clip); });
}

Task ClipPlayer::play_and_wait(std::string clip) {
  if (!has_clip(clip)) co_return;
  play(clip);
  co_await *_tween;
}

void ClipPlayer::stop() {
  if (_tween) _tween->kill();
}

bool ClipPlayer::is_playing() const { return _tween && _tween->is_running(); }

}  // namespace eng
