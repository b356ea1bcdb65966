#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace eng {

// A sound that belongs to an element: its owner starts and stops it, and it falls silent when it
// is released, whatever it was doing. It plays through a mixer bus at the same loudness wherever
// it stands on screen.
class SoundPlayer : public Node, public LayoutElement {
 public:
  // Asset path of the sound.
  std::string sound;
  std::string bus = "sound";
  float volume = 1.0f;
  // Starts again each time it ends, until stopped.
  bool loop = false;
  // Starts by itself when it enters the tree.
  bool autoplay = false;
  // Stands still while its node does not run (the game paused) and goes on where it stood, as
  // the sounds of a paused table should; otherwise it plays on through the pause, as clicks do.
  bool pause_with_game = false;

  // The sound played to its end (never for a stopped or looping one). Without a mixer, or with a
  // sound that cannot be read, it comes on the next frame, so a caller waiting for it never hangs.
  Signal<> finished;

  SoundPlayer() = default;
  ~SoundPlayer() override;

  // Plays from the start; a sound already playing starts over.
  void play();
  // Silences it at once; harmless when nothing plays.
  void stop();
  bool is_playing() const;
  // Playing but held where it stood by the pause.
  bool is_held() const;

  void ready() override;
  // "sound", "bus", "volume", "loop", "autoplay", "pause_with_game".
  void apply_layout(const nlohmann::json& entry) override;

 private:
  void _on_end();
  Task _end_next_frame();
  // Holds or frees the sound as the node's running says.
  void _follow_pause();

  AudioMixer::SoundId _id = 0;
  AudioMixer* _mixer = nullptr;
  bool _silent_playing = false;
  // Rises with every stop (and so every start): ends of earlier rounds are not this one's.
  std::uint64_t _round = 0;
};

}  // namespace eng
