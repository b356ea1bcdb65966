#pragma once

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class TextureButton;
class TextureRect;
class Tween;
}  // namespace eng

namespace game {

// The desk bell that calls the next couple. A strike raises on_click first, then rings and
// pushes the bell's knob down and up again; for those 0.4 s the bell takes no second strike. It
// rings whatever the table is doing: the screen decides whether a strike starts a match.
class BellObject : public eng::Control {
 public:
  static constexpr const char* KIND = "BellObject";
  static constexpr const char* LAYOUT = "screens/baby_match/bell/BellObject.json";
  static constexpr const char* BELL_BUTTON = "BellButton";
  static constexpr const char* RING_TEXTURE = "RingTexture";
  static constexpr const char* SND_BELL_CLICK = "screens/baby_match/bell/snd_bell_click.mp3";

  static constexpr double PUSH_DEPTH = 8.0;
  static constexpr double PUSH_TIME = 0.15;
  static constexpr double HOLD_TIME = 0.1;

  // The player struck the bell.
  eng::Signal<> on_click;

  BellObject();
  void ready() override;

  // A strike from elsewhere than the pointer (the screen's keys): the same as a press, ignored
  // while a strike is under way.
  void strike() { _on_click(); }
  // Takes strikes now (not in the middle of one).
  bool is_ready() const;
  // While a strike would start nothing (a couple at the desk, the next one coming by itself, the
  // day over) the bell stands dimmed, so the table does not seem to wait for it; it still rings.
  void set_idle(bool idle);
  bool idle() const { return _idle; }
  static constexpr eng::Color IDLE_TINT{0.72f, 0.70f, 0.68f, 1.0f};
  static constexpr double IDLE_FADE_TIME = 0.3;

 private:
  void _on_click();
  eng::Task _ring();

  eng::Part<eng::TextureButton> _button{this, BELL_BUTTON};
  eng::Part<eng::TextureRect> _ring_picture{this, RING_TEXTURE};
  bool _idle = false;
  eng::Tween* _fade = nullptr;
};

}  // namespace game
