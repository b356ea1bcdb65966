#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"

namespace game {

// One sound effect played once on the "sound" bus, as a child of the element that asked for it,
// at the same loudness wherever it stands. It releases itself when the sound has ended; released
// earlier (with its element), it cuts the sound off.
class OneShotSoundObject : public eng::Node {
 public:
  static constexpr const char* BUS = "sound";
  static constexpr const char* LAYOUT = "common/objects/one_shot_sound/OneShotSoundObject.json";

  // Makes the player for sound (an asset path), adds it under parent at the screen point and
  // starts the sound at once. Null without a parent.
  static OneShotSoundObject* create(eng::Node* parent, eng::Vec2 position, const std::string& sound);

  OneShotSoundObject();
  ~OneShotSoundObject() override;

  // The sound has played to its end (raised once, on the main thread); the player's own reaction
  // is connected first.
  eng::Signal<> finished;
  // The player is being released while its sound still plays: the sound stops here and finished
  // never comes.
  eng::Signal<> released_before_end;

  // Its own reaction to the end of the sound: leaves at the end of the frame.
  void on_finished();

  const std::string& sound() const { return _sound; }
  // True from create until the sound has ended or been cut off.
  bool is_sounding() const { return _sounding; }

 private:
  void _start();
  void _on_sound_end();
  // Without a mixer there is nothing to hear: the sound ends at the next frame.
  eng::Task _end_next_frame();

  std::string _sound;
  eng::AudioMixer::SoundId _sound_id = 0;
  bool _sounding = false;
};

}  // namespace game
