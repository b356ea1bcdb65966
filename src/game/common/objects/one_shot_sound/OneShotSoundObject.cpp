/*
 * Plays a sound once from a child node that frees itself when the sound ends. An early release
 * while still playing emits a different signal, so a listener should connect to both.
 */
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"

#include <memory>

#include "engine/ui/Layout.hpp"

namespace game {

OneShotSoundObject::OneShotSoundObject() { name = "OneShotSoundObject"; }

OneShotSoundObject::~OneShotSoundObject() {
  // Whoever counts this sound as playing must learn that it cannot be heard any more.
  if (is_playing()) released_before_end.emit();
}

OneShotSoundObject* OneShotSoundObject::create(eng::Node* parent, eng::Vec2 position,
                                               const std::string& sound, bool pause_with_game) {
  if (!parent) return nullptr;
  auto made = std::make_unique<OneShotSoundObject>();
  // The layout comes first, so that the values set below win over its own.
  eng::Layout::build_into(*made, LAYOUT);
  made->sound = sound;
  made->loop = false;
  made->pause_with_game = pause_with_game;
  OneShotSoundObject* player = parent->add_child(std::move(made));
  player->set_global_position(position);
  // Connected before play, so that the end of even a very short sound is caught.
  player->finished.connect(player, &OneShotSoundObject::on_finished);
  player->play();
  return player;
}

// Deferred, because this runs inside a signal that the object itself is emitting.
void OneShotSoundObject::on_finished() { queue_free(); }

}  // namespace game
