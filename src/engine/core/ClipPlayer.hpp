#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"

namespace eng {

class Tween;

// Plays named clips, each a recipe that fills a fresh tween owned by this player (the tween's
// targets are usually the player's siblings or children). One clip plays at a time.
class ClipPlayer : public Node {
 public:
  ClipPlayer() = default;
  explicit ClipPlayer(std::string node_name) : Node(std::move(node_name)) {}

  // Adds or replaces a clip.
  void add_clip(const std::string& clip, std::function<void(Tween&)> build);
  bool has_clip(const std::string& clip) const { return _clips.count(clip) > 0; }
  // Plays the clip from its start; a clip still playing is killed first (without its end signal).
  // An unknown name does nothing.
  void play(const std::string& clip);
  // Plays the clip and continues when it ends (at once for an unknown name). Cancelled if the
  // clip is cut short by stop() or another play().
  Task play_and_wait(std::string clip);
  void stop();
  bool is_playing() const;
  // The clip playing, or the last one played.
  const std::string& current_clip() const { return _current; }

  // Emitted with the clip's name when a clip plays to its end.
  Signal<std::string> clip_finished;

 private:
  std::map<std::string, std::function<void(Tween&)>, std::less<>> _clips;
  Tween* _tween = nullptr;
  // Tweens of earlier clips not yet seen to end.
  std::vector<Tween*> _spent;
  std::string _current;
};

}  // namespace eng
