#pragma once

#include <string>

#include "engine/ui/SoundPlayer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"

namespace game {

// One sound effect played once on the "sound" bus, as a child of the element that asked for it,
// at the same loudness wherever it stands. It releases itself when the sound has ended; released
// earlier (with its element), it cuts the sound off.
class OneShotSoundObject : public eng::SoundPlayer {
 public:
  static constexpr const char* LAYOUT = "common/objects/one_shot_sound/OneShotSoundObject.json";

  // Makes the player for sound (an asset path) from its layout, adds it under parent at the
  // screen point and starts the sound at once. Null without a parent.
  static OneShotSoundObject* create(eng::Node* parent, eng::Vec2 position, const std::string& sound,
                                    bool pause_with_game = false);

  OneShotSoundObject();
  ~OneShotSoundObject() override;

  // The player is being released while its sound still plays: the sound stops here and finished
  // never comes.
  eng::Signal<> released_before_end;

  // Its own reaction to the end of the sound (connected to finished first): leaves at the end of
  // the frame.
  void on_finished();
};

}  // namespace game
