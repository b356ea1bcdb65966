#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Control.hpp"

namespace match_test {

// Plays the real game as a person would: it looks at the live tree for what is on screen (by
// element name and screen rectangle) and acts only through pointer and key events. It never
// calls the screens' own methods, so a broken press path or a moved element cannot hide from it.
class PlayerBot {
 public:
  // Frames of this length; the game clock's cap is 0.1 s, animations stay smooth enough at this.
  static constexpr double DT = 1.0 / 30.0;

  explicit PlayerBot(eng::Headless& harness) : _harness(harness) {}

  eng::SceneTree& tree() { return _harness.tree(); }
  double now() { return tree().game_clock().now(); }
  eng::Node* screen() { return tree().current_screen(); }
  // Game seconds the bot has stepped, for the speed report.
  double stepped() const { return _stepped; }

  // One frame of the game, without drawing: the bot reads the tree, not pixels. Unless it is told
  // to play whole frames, as the program does: the app's frame hooks, the drawing, the present.
  void frame() {
    if (_whole_frames) {
      _harness.step(1, DT);
    } else {
      // The mixer takes the sounds' ends as the program's own frame does; left undrained, every
      // channel would stay taken and the ids of the sounds that found none would pile up.
      if (eng::AudioMixer* mixer = eng::AudioMixer::current()) mixer->pump();
      tree().step(DT);
    }
    _stepped += DT;
    if (after_each_frame) after_each_frame();
  }
  // Called after every frame the bot steps, to watch the game frame by frame.
  std::function<void()> after_each_frame;
  void play_whole_frames(bool whole) { _whole_frames = whole; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Steps until `done` holds or `seconds` of game time pass; false on a time-out.
  bool wait_until(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += DT) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // What is shown under a name, anywhere on the current screen (or the top layer).
  template <class T = eng::Node>
  T* find(const char* name) {
    if (eng::Node* s = screen()) {
      if (T* found = s->find_deep<T>(name)) return found;
    }
    return tree().top_layer().find_deep<T>(name);
  }
  static bool shown(const eng::Node* node) { return node && node->is_visible_in_tree(); }
  static eng::Vec2 centre(const eng::Node& node) {
    const eng::Rect r = node.global_rect();
    return r.pos + r.size * 0.5;
  }
  // A button is pressable when it is shown and not disabled.
  static bool pressable(const eng::BaseButton* button) { return shown(button) && !button->disabled; }

  // Saves the screen as it looks now, for a look by eye.
  // (The folder's default is read where the call is written: the calling test's.)
  void shot(const std::string& file, const std::string& folder = TM_TEST_SHOT_DIR) {
    std::filesystem::create_directories(folder);
    // Labels that fit their height to their text measure it as they are drawn, and the columns
    // holding them follow on the next layout pass: what every drawn frame of the game does.
    for (int i = 0; i < 3 && !_whole_frames; ++i) {
      _harness.frame();
      tree().step(0.0);
    }
    _harness.save_frame(folder + "/" + file);
  }

  void press(eng::Vec2 at) { input(eng::InputEvent::press(at)); }
  void release(eng::Vec2 at) { input(eng::InputEvent::release(at)); }
  void move(eng::Vec2 at) { input(eng::InputEvent::motion(at)); }
  void click(eng::Vec2 at) {
    move(at);
    press(at);
    release(at);
  }
  void click(const eng::Node& node) { click(centre(node)); }
  void key(int code) {
    input(eng::InputEvent::key_event(code, true));
    input(eng::InputEvent::key_event(code, false));
  }
  // Drags from one point to another as a hand would: press, a few moves, release.
  void drag(eng::Vec2 from, eng::Vec2 to, int steps = 8) {
    move(from);
    press(from);
    for (int i = 1; i <= steps; ++i) {
      move(from + (to - from) * (double(i) / steps));
      frame();
    }
    release(to);
  }

 private:
  // Each event is delivered by a frame of its own, as events between two frames of a real game.
  void input(const eng::InputEvent& event) {
    tree().push_input(event);
    frame();
  }

  eng::Headless& _harness;
  double _stepped = 0.0;
  bool _whole_frames = false;
};

}  // namespace match_test
