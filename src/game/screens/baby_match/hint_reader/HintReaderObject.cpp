#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"

namespace game {

HintReaderObject::HintReaderObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void HintReaderObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  for (eng::TextureButton* button : {_shade_button.get(), _card_frame.get()}) {
    button->pressed.connect(this, [this] {
      if (_lifted) on_close_requested.emit();
    });
  }
  // The ring shows the card as what Enter (A) presses while the book is up: it lays it back.
  _focus = add<eng::KeyFocus>();
  _focus->active = [this] { return _lifted && is_visible_in_tree(); };
  _focus->set_buttons({_card_frame});
  modulate.a = 0.0f;
  visible = false;
}

bool HintReaderObject::is_animating() const { return _move && _move->is_running(); }

void HintReaderObject::_take_over() {
  if (!_move) return;
  if (_move->is_running()) _move->kill();
  // The book may be lifted and laid back any number of times while the table is up.
  release_tween(_move);
  _move = nullptr;
}

eng::Task HintReaderObject::lift(MatchHintsObject* book) {
  if (!book || !_shade) co_return;
  if (!_open) {
    _book = book;
    _rest_position = book->position;
    _rest_scale = book->scale;
    _rest_z = book->z_index;
  }
  _take_over();
  _open = true;
  _lifted = true;
  visible = true;
  book->z_index = BOOK_READING_Z;
  const eng::Vec2 target = READING_CENTRE - book->open_card_centre() * READING_SCALE;
  const eng::Rect card = book->card_rect();
  _card_frame->position = target + card.pos * READING_SCALE;
  _card_frame->size = card.size * READING_SCALE;
  _move = create_tween();
  _move->to(book, eng::Prop::Position, target, LIFT_TIME, eng::Trans::Cubic, eng::Ease::Out)
      .to(book, eng::Prop::Scale, eng::Vec2{READING_SCALE, READING_SCALE}, LIFT_TIME, eng::Trans::Cubic,
          eng::Ease::Out)
      .to(this, eng::Prop::ModulateAlpha, 1.0, LIFT_TIME, eng::Trans::Sine, eng::Ease::Out);
  co_await *_move;
  _take_over();
}

eng::Task HintReaderObject::put_back() {
  MatchHintsObject* book = _book.get();
  if (!_open || !book) co_return;
  _take_over();
  _lifted = false;
  _move = create_tween();
  _move->to(book, eng::Prop::Position, _rest_position, PUT_BACK_TIME, eng::Trans::Cubic, eng::Ease::InOut)
      .to(book, eng::Prop::Scale, _rest_scale, PUT_BACK_TIME, eng::Trans::Cubic, eng::Ease::InOut)
      .to(this, eng::Prop::ModulateAlpha, 0.0, PUT_BACK_TIME, eng::Trans::Sine, eng::Ease::In);
  co_await *_move;
  _take_over();
  book->z_index = _rest_z;
  visible = false;
  _open = false;
}

}  // namespace game
