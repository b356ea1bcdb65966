#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/DebugLog.hpp"

namespace eng {

namespace {

constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;

AudioMixer* g_current = nullptr;

// SDL_mixer reports finished channels from its audio thread (or from inside Mix_HaltChannel on
// ours); they wait here until the main thread drains them in pump().
struct FinishedQueue {
  std::mutex mutex;
  std::vector<int> channels;
};

FinishedQueue& finished_queue() {
  static FinishedQueue q;
  return q;
}

void on_channel_finished(int channel) {
  FinishedQueue& q = finished_queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.channels.push_back(channel);
}

// SDL_mixer adds the channels and the music into 16-bit samples and cuts whatever goes past them.
// Everything is mixed at a quarter of its loudness, so the game's loudest overlap (five one-shots
// over the music) stays inside the samples; the output stage brings the sum back up and a limiter
// holds its peaks under -1 dBFS. A sound alone plays as loud as it would have without either.
constexpr float HEADROOM = 0.25f;
constexpr float CEILING = 0.891f;  // -1 dBFS
constexpr double LIMITER_RELEASE_SECONDS = 0.15;

int to_mix_volume(float v, float headroom) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

}  // namespace

AudioMixer::AudioMixer(std::string asset_root) : _asset_root(std::move(asset_root)) {
  if (g_current) DebugLog::once("audio-two-mixers", "audio: a second AudioMixer replaces the first");
  g_current = this;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    DebugLog::once("audio-init", std::string("audio: no audio system: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    DebugLog::once("audio-open", std::string("audio: no output device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _device_open = true;
  {
    FinishedQueue& q = finished_queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.channels.clear();
  }
  Mix_AllocateChannels(FIRST_CHANNELS);
  _channels.resize(FIRST_CHANNELS);
  Mix_ChannelFinished(&on_channel_finished);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS && channels > 0 && rate > 0) {
    _limiter.channels = channels;
    _limiter.makeup = 1.0f / HEADROOM;
    _limiter.release = static_cast<float>(1.0 - std::exp(-1.0 / (LIMITER_RELEASE_SECONDS * rate)));
    _headroom = HEADROOM;
    Mix_SetPostMix(&AudioMixer::_limit, &_limiter);
  }
  _apply_music_volume();
}

AudioMixer::~AudioMixer() {
  if (_device_open) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (g_current == this) g_current = nullptr;
}

AudioMixer* AudioMixer::current() { return g_current; }

std::string AudioMixer::resolve(const std::string& path) const {
  if (path.empty() || path.front() == '/' || _asset_root.empty()) return path;
  return _asset_root + "/" + path;
}

float AudioMixer::_effective(std::string_view bus, float volume) const {
  auto it = _buses.find(bus);
  if (it == _buses.end()) return volume;
  return it->second.muted ? 0.0f : volume * it->second.volume;
}

void AudioMixer::_apply_channel_volume(int channel) {
  const Channel& c = _channels[static_cast<std::size_t>(channel)];
  Mix_Volume(channel, to_mix_volume(_effective(c.bus, c.volume), _headroom));
}

void AudioMixer::_apply_music_volume() {
  if (_device_open) Mix_VolumeMusic(to_mix_volume(_effective(MUSIC_BUS, 1.0f), _headroom));
}

void AudioMixer::_limit(void* limiter, Uint8* stream, int length) {
  // On the audio thread, on what SDL_mixer has summed.
  Limiter& l = *static_cast<Limiter*>(limiter);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i + l.channels <= count; i += l.channels) {
    float peak = 0.0f;
    for (int c = 0; c < l.channels; ++c) peak = std::max(peak, std::fabs(static_cast<float>(samples[i + c])));
    const float level = peak * l.makeup / 32768.0f;
    // Down at once to what the loudest sample of the frame allows, back up slowly.
    if (level * l.gain > CEILING) l.gain = CEILING / level;
    const float gain = l.makeup * l.gain;
    for (int c = 0; c < l.channels; ++c) {
      const float out = std::clamp(static_cast<float>(samples[i + c]) * gain, -32768.0f, 32767.0f);
      samples[i + c] = static_cast<Sint16>(std::lrint(out));
    }
    l.gain += (1.0f - l.gain) * l.release;
  }
}

void AudioMixer::set_bus_muted(std::string_view bus, bool muted) {
  auto it = _buses.find(bus);
  if (it == _buses.end()) it = _buses.emplace(std::string(bus), Bus{}).first;
  it->second.muted = muted;
  if (!_device_open) return;
  if (bus == MUSIC_BUS) {
    _apply_music_volume();
    return;
  }
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    if (_channels[i].sound != 0 && _channels[i].bus == bus) _apply_channel_volume(static_cast<int>(i));
  }
}

bool AudioMixer::is_bus_muted(std::string_view bus) const {
  auto it = _buses.find(bus);
  return it != _buses.end() && it->second.muted;
}

void AudioMixer::set_bus_volume(std::string_view bus, float volume) {
  auto it = _buses.find(bus);
  if (it == _buses.end()) it = _buses.emplace(std::string(bus), Bus{}).first;
  it->second.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  set_bus_muted(bus, it->second.muted);  // re-applies the volumes
}

float AudioMixer::bus_volume(std::string_view bus) const {
  auto it = _buses.find(bus);
  return it == _buses.end() ? 1.0f : it->second.volume;
}

Mix_Chunk* AudioMixer::_chunk(const std::string& path) {
  auto it = _chunks.find(path);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) DebugLog::once(path, "audio: cannot load sound " + path + ": " + Mix_GetError());
  // A failure is remembered too: the file is not tried again on every click.
  _chunks.emplace(path, chunk);
  return chunk;
}

int AudioMixer::_free_channel() {
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    if (_channels[i].sound == 0) return static_cast<int>(i);
  }
  if (_channels.size() >= MAX_CHANNELS) return -1;
  int grown = std::min(MAX_CHANNELS, static_cast<int>(_channels.size()) * 2);
  int first_new = static_cast<int>(_channels.size());
  Mix_AllocateChannels(grown);
  _channels.resize(static_cast<std::size_t>(grown));
  return first_new;
}

AudioMixer::SoundId AudioMixer::play_sound(const std::string& path, std::string_view bus,
                                           float volume, std::function<void()> on_end) {
  SoundId id = _next_id++;
  Sound sound;
  sound.on_end = std::move(on_end);
  if (_device_open) {
    Mix_Chunk* chunk = _chunk(resolve(path));
    int channel = chunk ? _free_channel() : -1;
    if (channel >= 0) {
      Channel& c = _channels[static_cast<std::size_t>(channel)];
      c.sound = id;
      c.bus = std::string(bus);
      c.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
      _apply_channel_volume(channel);
      // Our own channel choice: a channel is never reused before its end report is drained,
      // so a late report can never be taken for the next sound's end.
      if (Mix_PlayChannel(channel, chunk, 0) >= 0) {
        sound.channel = channel;
      } else {
        c.sound = 0;
        DebugLog::once(path + "#play", "audio: cannot play " + path + ": " + Mix_GetError());
      }
    } else if (chunk) {
      DebugLog::once("audio-channels", "audio: every channel is busy; a sound is dropped");
    }
  }
  if (sound.channel < 0) _never_started.push_back(id);
  _sounds.emplace(id, std::move(sound));
  return id;
}

void AudioMixer::stop_sound(SoundId id) {
  auto it = _sounds.find(id);
  if (it == _sounds.end()) return;
  int channel = it->second.channel;
  _sounds.erase(it);
  if (channel >= 0) {
    // The channel stays taken until the mixer's end report for it is drained.
    Mix_HaltChannel(channel);
  }
}

bool AudioMixer::is_sound_playing(SoundId id) const { return _sounds.count(id) != 0; }

void AudioMixer::set_sound_paused(SoundId id, bool paused) {
  auto it = _sounds.find(id);
  if (it == _sounds.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  const int channel = it->second.channel;
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

bool AudioMixer::is_sound_paused(SoundId id) const {
  auto it = _sounds.find(id);
  return it != _sounds.end() && it->second.paused;
}

float AudioMixer::sound_output_volume(SoundId id) const {
  auto it = _sounds.find(id);
  if (it == _sounds.end() || it->second.channel < 0) return 0.0f;
  return static_cast<float>(Mix_Volume(it->second.channel, -1)) / (MIX_MAX_VOLUME * _headroom);
}

void AudioMixer::pump() {
  std::vector<int> ended_channels;
  {
    FinishedQueue& q = finished_queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    ended_channels.swap(q.channels);
  }
  std::vector<std::function<void()>> callbacks;
  auto end_sound = [&](SoundId id) {
    auto it = _sounds.find(id);
    if (it == _sounds.end()) return;  // stopped meanwhile
    if (it->second.on_end) callbacks.push_back(std::move(it->second.on_end));
    _sounds.erase(it);
  };
  for (int channel : ended_channels) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) continue;
    Channel& c = _channels[static_cast<std::size_t>(channel)];
    SoundId id = c.sound;
    c.sound = 0;
    end_sound(id);
  }
  std::vector<SoundId> never;
  never.swap(_never_started);
  for (SoundId id : never) {
    // A held sound ends only once it goes on again, with a device or without.
    auto it = _sounds.find(id);
    if (it != _sounds.end() && it->second.paused) {
      _never_started.push_back(id);
    } else {
      end_sound(id);
    }
  }
  // Last, so that a callback may start or stop sounds freely.
  for (auto& cb : callbacks) cb();
}

bool AudioMixer::play_music(const std::string& path, bool loop) {
  stop_music();
  if (!_device_open) {
    _music_path = path;
    _silent_music_playing = true;
    return true;
  }
  std::string full = resolve(path);
  _music = Mix_LoadMUS(full.c_str());
  if (!_music) {
    DebugLog::once(full, "audio: cannot load music " + full + ": " + Mix_GetError());
    return false;
  }
  _apply_music_volume();
  if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
    DebugLog::once(full + "#play", "audio: cannot play music " + full + ": " + Mix_GetError());
    Mix_FreeMusic(_music);
    _music = nullptr;
    return false;
  }
  _apply_music_volume();
  _music_path = path;
  return true;
}

void AudioMixer::stop_music() {
  _music_path.clear();
  _silent_music_playing = false;
  if (!_device_open) return;
  Mix_HaltMusic();
  if (_music) {
    Mix_FreeMusic(_music);
    _music = nullptr;
  }
}

bool AudioMixer::is_music_playing() const {
  if (!_device_open) return _silent_music_playing;
  return _music != nullptr && Mix_PlayingMusic() != 0;
}

double AudioMixer::music_position() const {
  if (!_device_open || !_music) return -1.0;
  return Mix_GetMusicPosition(_music);
}

}  // namespace eng
