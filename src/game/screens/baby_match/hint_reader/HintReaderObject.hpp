#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Weak.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class ColorRect;
class KeyFocus;
class Label;
class TextureButton;
class Tween;
}  // namespace eng

namespace game {

class MatchHintsObject;

// The reading view of the hint book: lifts the book off the table until its open card fills most
// of the screen, over a shade that dims the table, and lays it back where it lay. The day goes on
// beneath (the clock keeps running); the book keeps its bookmarks, so its pages still turn while
// it is up. A small screen shrinks the book's print to a few pixels on the table; lifted, it reads
// at more than twice that size.
//
// A lift while the book is on its way back takes over where it stands, and so does a put-back
// during a lift.
class HintReaderObject : public eng::Control {
 public:
  static constexpr const char* KIND = "HintReaderObject";
  static constexpr const char* LAYOUT = "screens/baby_match/hint_reader/HintReaderObject.json";
  static constexpr const char* SHADE = "Shade";
  static constexpr const char* SHADE_BUTTON = "ShadeButton";
  static constexpr const char* CAPTION_LABEL = "CaptionLabel";
  // Around the lifted card, under it: what the keys' ring frames and Enter (A) presses.
  static constexpr const char* CARD_FRAME = "CardFrame";

  static constexpr double LIFT_TIME = 0.35;
  static constexpr double PUT_BACK_TIME = 0.3;
  // Where the open card's centre lies when lifted, and the book's scale there.
  static constexpr eng::Vec2 READING_CENTRE{640.0, 358.0};
  static constexpr double READING_SCALE = 1.25;
  // The book's drawing order while up: above the shade, under the letter and the results.
  static constexpr int BOOK_READING_Z = 5;

  // A press on the shade around the card, or Enter (A) on it: the player wants the table back.
  eng::Signal<> on_close_requested;

  HintReaderObject();
  void ready() override;

  // Ends when the book lies in the reading view.
  eng::Task lift(MatchHintsObject* book);
  // Ends when the book lies where it lay before the lift; at once when it is not up.
  eng::Task put_back();
  // The book is up, or on its way up or down.
  bool is_open() const { return _open; }
  // The book is up or on its way up.
  bool is_lifted() const { return _lifted; }
  // The book is on its way up or down.
  bool is_animating() const;

 private:
  // Stops the move in progress; whoever waits for it is cancelled with it.
  void _take_over();

  eng::Part<eng::ColorRect> _shade{this, SHADE};
  eng::Part<eng::TextureButton> _shade_button{this, SHADE_BUTTON};
  eng::Part<eng::Label> _caption{this, CAPTION_LABEL};
  eng::Part<eng::TextureButton> _card_frame{this, CARD_FRAME};
  eng::KeyFocus* _focus = nullptr;
  eng::Weak<MatchHintsObject> _book;
  eng::Vec2 _rest_position;
  eng::Vec2 _rest_scale{1.0, 1.0};
  int _rest_z = 0;
  eng::Tween* _move = nullptr;
  bool _open = false;
  bool _lifted = false;
};

}  // namespace game
