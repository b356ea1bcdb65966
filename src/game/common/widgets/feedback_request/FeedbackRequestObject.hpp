#pragma once

#include "engine/core/Part.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class ColorRect;
class TextureButton;
class TextureRect;
class Tween;
}  // namespace eng

namespace game {

class GameButton;

// The request for feedback over the match screen: a dimmed table, a note that asks for a word
// about the game, a Feedback button that opens the form, and a close button. It asks until the
// player has once opened the form; closing it without doing so leaves the question open. It does
// not pause the day, and while it shows nothing on the table beneath takes a press.
class FeedbackRequestObject : public eng::Control {
 public:
  enum class State : int { HIDDEN = 0, APPEARING = 1, SHOWN = 2, HIDING = 3 };

  static constexpr const char* KIND = "FeedbackRequestObject";
  static constexpr const char* LAYOUT = "common/widgets/feedback_request/FeedbackRequestObject.json";
  static constexpr const char* BLACKOUT = "Blackout";
  static constexpr const char* PANEL = "Panel";
  static constexpr const char* FEEDBACK_BUTTON = "FeedbackButton";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click.mp3";
  // Its fade in and its fade out, on the pausable clock.
  static constexpr double ANIM_DURATION = 1.0;

  FeedbackRequestObject();
  void ready() override;

  // Fades the popup in; ends when it is fully shown. Ignored unless hidden, and where the build
  // names no feedback form for this platform.
  eng::Task appear_animated();
  State state() const { return _state; }

 private:
  void _open_feedback();
  void _on_close_pressed();
  eng::Task _press_close();
  // Fades out and hides; a fade in under way gives way to it.
  eng::Task _hide();

  eng::Part<GameButton> _feedback_button{this, FEEDBACK_BUTTON};
  eng::Part<eng::TextureButton> _close_button{this, CLOSE_BUTTON};
  eng::Part<eng::ColorRect> _blackout{this, BLACKOUT};
  eng::Part<eng::TextureRect> _panel{this, PANEL};
  eng::Tween* _appearing = nullptr;
  State _state = State::HIDDEN;
};

}  // namespace game
