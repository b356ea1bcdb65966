#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

// The game's one audio output on SDL_mixer: named buses, one-shot sounds that report their end
// on the main thread, and one music track at a time.
//
// Buses: "music" carries the music track; every other name is a group of sound channels. A bus
// is heard at its volume unless muted; muting only sets the volume to zero, so what plays keeps
// playing (and keeps its place) while silent.
//
// When no audio device can be opened the mixer runs silent: sounds end at the next pump(),
// music counts as playing until stopped, and nothing else changes for the game.
class AudioMixer {
 public:
  using SoundId = std::uint64_t;  // 0 is never a sound
  static constexpr const char* MUSIC_BUS = "music";

  // Opens the default output device. Paths that are not absolute are taken under asset_root.
  explicit AudioMixer(std::string asset_root = "");
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The mixer alive now (SDL_mixer is process-wide, so there is at most one), or nullptr.
  static AudioMixer* current();
  bool has_device() const { return _device_open; }
  std::string resolve(const std::string& path) const;

  void set_bus_muted(std::string_view bus, bool muted);
  bool is_bus_muted(std::string_view bus) const;
  // 0..1, clamped.
  void set_bus_volume(std::string_view bus, float volume);
  float bus_volume(std::string_view bus) const;

  // Starts a sound once on the bus at volume (0..1), at the same loudness wherever it is on
  // screen. on_end runs on the main thread, from pump(), when the sound has played to its end,
  // also when it could not start at all (missing or broken file: then at the next pump).
  SoundId play_sound(const std::string& path, std::string_view bus = "sound", float volume = 1.0f,
                     std::function<void()> on_end = {});
  // Stops a sound now; its on_end never runs. Harmless for a sound that already ended.
  void stop_sound(SoundId id);
  // True from play_sound until its end is reported (or it is stopped).
  bool is_sound_playing(SoundId id) const;
  // Holds a sound where it has got to (true) or lets it go on (false); harmless for a sound that
  // has ended. A held sound counts as playing and reports no end until it goes on and ends.
  void set_sound_paused(SoundId id, bool paused);
  bool is_sound_paused(SoundId id) const;
  // The loudness the device applies to the sound now (0..1: its own volume, its bus's volume,
  // 0 when the bus is muted); 0 for a sound that is not on a channel.
  float sound_output_volume(SoundId id) const;
  std::size_t sounds_playing() const { return _sounds.size(); }

  // Starts the track from its beginning (once, or over and over when loop), replacing any
  // other. False when the file cannot be played.
  bool play_music(const std::string& path, bool loop);
  void stop_music();
  bool is_music_playing() const;
  // The track that play_music last started ("" after stop_music).
  const std::string& music_path() const { return _music_path; }
  // Seconds into the track; negative when the decoder cannot tell.
  double music_position() const;

  // Once a frame, on the main thread: reports the sounds that ended since the last call.
  void pump();

 private:
  struct Bus {
    float volume = 1.0f;
    bool muted = false;
  };
  struct Channel {
    SoundId sound = 0;  // 0: free. Held until the mixer's end report is drained
    std::string bus;
    float volume = 1.0f;
  };
  struct Sound {
    int channel = -1;  // -1: never started, ends at the next pump
    std::function<void()> on_end;
    bool paused = false;
  };

  // The output stage: the sum brought back up by `makeup` and its peaks held under -1 dBFS.
  struct Limiter {
    int channels = 2;
    float makeup = 1.0f;
    float gain = 1.0f;
    float release = 0.0f;
  };
  static void _limit(void* limiter, std::uint8_t* stream, int length);

  Mix_Chunk* _chunk(const std::string& path);
  int _free_channel();
  void _apply_channel_volume(int channel);
  void _apply_music_volume();
  float _effective(std::string_view bus, float volume) const;

  std::string _asset_root;
  bool _device_open = false;
  // The share of full loudness everything is mixed at (see the output stage).
  float _headroom = 1.0f;
  Limiter _limiter;
  SoundId _next_id = 1;
  std::map<std::string, Bus, std::less<>> _buses;
  std::vector<Channel> _channels;
  std::unordered_map<SoundId, Sound> _sounds;
  std::vector<SoundId> _never_started;
  std::unordered_map<std::string, Mix_Chunk*> _chunks;
  _Mix_Music* _music = nullptr;
  std::string _music_path;
  bool _silent_music_playing = false;
};

}  // namespace eng
