#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"

#include "engine/core/Weak.hpp"
#include "engine/ui/Layout.hpp"

namespace game {

OneShotSoundObject::OneShotSoundObject() : eng::Node("OneShotSoundObject") {}

OneShotSoundObject::~OneShotSoundObject() {
  if (!_sounding) return;
  _sounding = false;
  // Whoever counts this sound as playing must learn that it cannot be heard any more.
  if (eng::AudioMixer* mixer = eng::AudioMixer::current()) mixer->stop_sound(_sound_id);
  released_before_end.emit();
}

OneShotSoundObject* OneShotSoundObject::create(eng::Node* parent, eng::Vec2 position,
                                               const std::string& sound) {
  if (!parent) return nullptr;
  auto made = std::make_unique<OneShotSoundObject>();
  eng::Layout::build_into(*made, LAYOUT);
  made->_sound = sound;
  OneShotSoundObject* player = parent->add_child(std::move(made));
  player->set_global_position(position);
  player->finished.connect(player, &OneShotSoundObject::on_finished);
  player->_start();
  return player;
}

void OneShotSoundObject::_start() {
  _sounding = true;
  eng::AudioMixer* mixer = eng::AudioMixer::current();
  if (!mixer) {
    start(_end_next_frame());
    return;
  }
  eng::Weak<eng::Node> self(this);
  _sound_id = mixer->play_sound(_sound, BUS, 1.0f, [self] {
    if (eng::Node* node = self.get()) static_cast<OneShotSoundObject*>(node)->_on_sound_end();
  });
}

eng::Task OneShotSoundObject::_end_next_frame() {
  co_await eng::next_frame();
  _on_sound_end();
}

void OneShotSoundObject::_on_sound_end() {
  if (!_sounding) return;
  _sounding = false;
  finished.emit();
}

void OneShotSoundObject::on_finished() { queue_free(); }

}  // namespace game
