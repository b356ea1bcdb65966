/*
 * Runs a letter from its arrival on the table to its rest at the side: a closed envelope drops in,
 * wiggles until it is opened, unfolds into a paper over a blackout, and folds away to where it can
 * be fetched again. The movements are tasks that await tweens, and the running opening and closing
 * are kept so that others can wait for them or join them. The flag for a letter already shown ends
 * the wiggling and decides whether opening starts in place or first brings the envelope back to
 * the centre. While the paper is out, a step in each frame fits its text to the page.
 */
#include "game/screens/baby_match/letter/LetterUiObject.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Clock.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/common/widgets/button/PressFeedback.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

// How each sender's letter looks: its pictures and the ink of its lines. The Ministry writes its
// heading and signature in blue, praise in green and reproof in red; the Order writes in its
// seal's reds, its promise in brown ink and its threat in the red of the seal.
struct SenderLook {
  const char* envelope;
  const char* logo;
  const char* paper;
  // Inks are 0xRRGGBB. This one colours both the title and the signature; render() sets no ink for
  // the message line.
  std::uint32_t heading;
  std::uint32_t positive;
  std::uint32_t negative;
};

SenderLook look_of(LetterData::Type type) {
  switch (type) {
    case LetterData::Type::GOVERNMENT:
      return {"screens/baby_match/letter/img_blue_letter_closed.png", "screens/baby_match/letter/img_blue_logo.png",
              "screens/baby_match/letter/img_letter_back_blue.png", 0x2F4F75, 0x3E6B46, 0x933A30};
    case LetterData::Type::ORDER:
      return {"screens/baby_match/letter/img_red_letter_closed.png", "screens/baby_match/letter/img_red_logo.png",
              "screens/baby_match/letter/img_letter_back_red.png", 0x8E3A31, 0x6B4226, 0xB04A3E};
  }
  // A type outside the two cases gets the government look; the call goes one level deep, since
  // that case returns from the switch.
  return look_of(LetterData::Type::GOVERNMENT);
}

}  // namespace

LetterUiObject::LetterUiObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void LetterUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _blackout = find<eng::ColorRect>(BLACKOUT);
  _paper = find<eng::TextureRect>(LETTER_CONTAINER);
  _logo = find<eng::TextureRect>(LOGO_TEXTURE);
  _title = find<eng::Label>(TITLE_LABEL);
  _message = find<eng::Label>(MESSAGE_LABEL);
  _positive = find<eng::Label>(POSITIVE_LABEL);
  _negative = find<eng::Label>(NEGATIVE_LABEL);
  _sign = find<eng::Label>(SIGN_LABEL);
  _close_button = find<eng::TextureButton>(CLOSE_BUTTON);
  _envelope = find<eng::TextureButton>(ENVELOPE_BUTTON);
  _column = find<eng::VBox>(TEXT_COLUMN);
  // process() places the column anew from this top in each frame; starting from the current
  // position instead would let the column drift down.
  if (_column) _column_top = _column->position.y;
  _lines = {_title, _message, _positive, _negative, _sign};
  // The laid-out sizes are the base every later reduction is taken from, so shrinking and
  // regrowing never add up.
  for (std::size_t i = 0; i < _lines.size(); ++i) _line_sizes[i] = _lines[i] ? _lines[i]->font_size : 0.0;
  if (!_blackout || !_paper || !_envelope || !_close_button) return;

  _paper_home_position = _paper->position;
  // Pivots in the middle make scaling and turning happen about the centre, and _centre_on() relies
  // on them to put a middle on a marker.
  _paper->pivot = _paper->size * 0.5;
  _envelope->pivot = _envelope->size * 0.5;
  _envelope_home_rotation = _envelope->rotation;
  _envelope_home_scale = _envelope->scale;
  _home_z = z_index;

  _blackout->visible = false;
  _paper->visible = false;
  _envelope->visible = false;

  _envelope->pressed.connect(this, &LetterUiObject::_on_envelope_pressed);
  _close_button->pressed.connect(this, &LetterUiObject::_on_close_pressed);
  // Keys open the unread letter and close the paper; once read it stays shut for them, so that
  // Enter on the table goes to the bell.
  _key_focus = add<eng::KeyFocus>();
  _key_focus->set_buttons({_envelope, _close_button});
  _key_focus->active = [this] { return is_visible_in_tree() && (!shown || is_paper_out()); };
  if (auto* translations = TranslationSingleton::instance()) {
    translations->on_language_changed.connect(this, [this](const std::string&) {
      if (_data) _fill_texts();
    });
  }
}

void LetterUiObject::process(double) {
  if (!_paper || !_paper->visible || !_column) return;
  // A wrapped text is as tall as its lines in this language: the column stacks the lines of the
  // letter at the heights they were last drawn at, so none overlaps and an empty one takes no room.
  double height = 0.0;
  int shown_lines = 0;
  for (eng::Label* label : _lines) {
    if (!label || !label->visible) continue;
    // A line that has no measured height yet keeps the height it has, so it isn't stacked as if it
    // took no room.
    if (label->text_size().y > 0) label->size.y = label->text_size().y;
    height += label->size.y;
    ++shown_lines;
  }
  // Gaps lie only between lines: heights of 40, 60 and 20 with a separation of 10 make 120 + 20 =
  // 140. The max keeps a letter without visible lines from getting a negative gap.
  height += _column->separation * std::max(0, shown_lines - 1);
  // Each frame's drawing measures the sizes it was given, so one step per frame settles within
  // the opening of the paper. Lines wrap a little differently while the paper is scaled, so a
  // step too far is taken back once there is room for a line again.
  if (height > _column->size.y && _line_sizes[0] - (_smaller + 1) >= _line_sizes[0] * SMALLEST_TEXT) {
    _set_text_sizes(_smaller + 1);
  } else if (_smaller > 0 && height < _column->size.y - REGROW_ROOM) {
    _set_text_sizes(_smaller - 1);
  }
  // A short letter sits a little above the middle of its page rather than under the crest.
  _column->position.y = _column_top + std::max(0.0, _column->size.y - height) * SHORT_LETTER_DROP;
}

// Takes the same amount off each line rather than a proportion: with smaller at 2, sizes 30 and 20
// become 28 and 18.
void LetterUiObject::_set_text_sizes(int smaller) {
  _smaller = smaller;
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i]) _lines[i]->font_size = _line_sizes[i] - smaller;
  }
}

const char* LetterUiObject::paper_of(LetterData::Type type) { return look_of(type).paper; }

void LetterUiObject::render(std::shared_ptr<LetterData> data) {
  _data = std::move(data);
  // The letter is stored even when nothing can be drawn. A null letter leaves the former texts and
  // pictures in place, and one given before ready() has found the envelope isn't drawn by ready()
  // later.
  if (!_data || !_envelope) return;
  _fill_texts();
  const SenderLook look = look_of(_data->type);
  _envelope->set_texture(eng::ButtonState::Normal, look.envelope);
  if (_logo) _logo->set_texture(look.logo);
  _paper->set_texture(look.paper);
  const std::pair<eng::Label*, std::uint32_t> inks[] = {
      {_title, look.heading}, {_positive, look.positive}, {_negative, look.negative}, {_sign, look.heading}};
  for (const auto& [label, ink] : inks) {
    if (label) label->color = eng::Color::rgb(ink);
  }
}

// Needs _data to be set; both callers check it first. An empty key hides its line, which also
// keeps it out of the stacking in process().
void LetterUiObject::_fill_texts() {
  const std::pair<eng::Label*, const std::string*> lines[] = {
      {_title, &_data->title},       {_message, &_data->description}, {_positive, &_data->positive},
      {_negative, &_data->negative}, {_sign, &_data->postscript},
  };
  for (const auto& [label, key] : lines) {
    if (!label) continue;
    label->text = key->empty() ? std::string() : TranslationSingleton::tr(*key);
    label->visible = !key->empty();
  }
  // New text may be shorter than the old, so fitting starts again from full size and process()
  // shrinks it a step per frame if needed.
  _set_text_sizes(0);
}

// A marker that isn't found yields the origin, so whatever is sent there goes to {0, 0}.
eng::Vec2 LetterUiObject::_marker(const char* marker_name) const {
  const auto* marker = find<eng::Marker>(marker_name);
  return marker ? marker->position : eng::Vec2{};
}

// With a pivot of {100, 60}, centring on {640, 360} gives the position {540, 300}.
void LetterUiObject::_centre_on(eng::Control& node, eng::Vec2 point) { node.position = point - node.pivot; }

bool LetterUiObject::_busy(const eng::Task* task) const { return task && !task->done(); }

bool LetterUiObject::is_paper_out() const { return _paper && _paper->visible; }

void LetterUiObject::lock_envelope() {
  // The flag outlasts the animations: they end by setting the envelope's disabled state to
  // _locked, so a lock set halfway through one still holds. A paper already out can still be
  // closed.
  _locked = true;
  if (_envelope) _envelope->disabled = true;
}

eng::Task LetterUiObject::drop_closed_on_table() {
  if (!_envelope) co_return;
  _envelope->disabled = true;
  _centre_on(*_envelope, _marker(OUT_MARKER));
  _envelope->rotation = _envelope_home_rotation * DROP_TURN_FACTOR;
  _envelope->scale = _envelope_home_scale * DROP_SCALE_FACTOR;
  _envelope->visible = true;
  if (auto* sound = SoundSingleton::instance()) sound->play(this, _marker(CENTER_MARKER), SND_DROP);
  eng::Tween* landing = create_tween();
  landing->to(_envelope, eng::Prop::Position, _marker(CENTER_MARKER) - _envelope->pivot,
              CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic, eng::Ease::Out)
      .to(_envelope, eng::Prop::Rotation, _envelope_home_rotation, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::Out)
      .to(_envelope, eng::Prop::Scale, _envelope_home_scale, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::Out);
  co_await *landing;
  _envelope->disabled = _locked;
  start(_attention_loop());
}

eng::Task LetterUiObject::_attention_loop() {
  eng::Clock& clock = *process_clock();
  while (!shown) {
    co_await eng::wait(clock, ATTENTION_REST);
    // The letter may have been opened during the rest. The opening is checked too, because shown
    // turns true only after the paper has unfolded.
    if (shown || _busy(_opening)) co_return;
    _wiggle_from_position = _envelope->position;
    _wiggle_from_rotation = _envelope->rotation;
    const eng::Vec2 p = _wiggle_from_position;
    const double r = _wiggle_from_rotation;
    _wiggle = create_tween();
    _wiggle->to(_envelope, eng::Prop::Position, p + eng::Vec2{0, -WIGGLE_RISE}, WIGGLE_SWING, eng::Trans::Sine)
        .to(_envelope, eng::Prop::Rotation, r + WIGGLE_TURN, WIGGLE_SWING, eng::Trans::Sine)
        .then()
        .to(_envelope, eng::Prop::Position, p, WIGGLE_SWING, eng::Trans::Sine)
        .to(_envelope, eng::Prop::Rotation, r - WIGGLE_TURN, WIGGLE_SWING, eng::Trans::Sine)
        .then()
        .to(_envelope, eng::Prop::Rotation, r, WIGGLE_SETTLE, eng::Trans::Sine);
    co_await *_wiggle;
    _wiggle = nullptr;
  }
}

void LetterUiObject::_stop_wiggle() {
  // Without a running wiggle the saved pose is out of date: restoring it when the envelope is
  // fetched from the side would make it jump back to the centre.
  if (!_wiggle || !_wiggle->is_running()) return;
  // Killing it also ends the attention loop that waits for it: the letter is being opened.
  _wiggle->kill();
  _wiggle = nullptr;
  _envelope->position = _wiggle_from_position;
  _envelope->rotation = _wiggle_from_rotation;
}

void LetterUiObject::_on_envelope_pressed() {
  if (_envelope->disabled) return;
  if (_key_focus) _key_focus->focus(_close_button);
  _opening = &start(_open());
}

eng::Task LetterUiObject::_open() {
  _envelope->disabled = true;
  _stop_wiggle();
  if (!shown) {
    co_await _open_from_centre();
    // Set after the unfolding, so a second opening takes the other branch, which starts from the
    // resting place at the side.
    shown = true;
  } else {
    // Undoes the drawing order that _close() gave the resting letter before the envelope travels
    // back.
    z_index = _home_z;
    _envelope->z_index = 0;
    eng::Tween* fetch = create_tween();
    fetch
        ->to(_envelope, eng::Prop::Position, _marker(CENTER_MARKER) - _envelope->pivot, CLOSED_LETTER_MOVE_ANIM_DURATION,
             eng::Trans::Cubic, eng::Ease::Out)
        .to(_envelope, eng::Prop::Rotation, _envelope_home_rotation, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
            eng::Ease::Out)
        .to(_envelope, eng::Prop::Scale, _envelope_home_scale, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
            eng::Ease::Out);
    co_await *fetch;
    co_await _open_from_centre();
  }
  _envelope->disabled = _locked;
}

eng::Task LetterUiObject::_open_from_centre() {
  _blackout->self_modulate.a = 0.0f;
  _blackout->visible = true;
  // The target scale is that of the folded paper: opening starts from it and closing ends at it.
  _paper->scale = LETTER_CONTAINER_TARGET_SCALE;
  _centre_on(*_paper, _marker(CENTER_MARKER));
  _paper->visible = true;
  // The button already works while the paper unfolds; a close asked for then waits in
  // disappear_to_table() until the opening is done.
  _close_button->disabled = false;
  if (auto* sound = SoundSingleton::instance()) sound->play(this, _marker(CENTER_MARKER), SND_OPEN);
  eng::Tween* unfold = create_tween();
  unfold->to(_paper, eng::Prop::Position, _paper_home_position, OPEN_LETTER_ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In)
      .to(_blackout, eng::Prop::SelfModulateAlpha, 1.0, OPEN_LETTER_ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In)
      .to(_paper, eng::Prop::Scale, LETTER_CONTAINER_ORIGINAL_SCALE, OPEN_LETTER_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::In);
  co_await *unfold;
}

void LetterUiObject::_on_close_pressed() {
  if (_close_button->disabled) return;
  if (_key_focus) _key_focus->focus(_envelope);
  start(PressFeedback{}.run(*this, *_close_button, [this] { start(disappear_to_table()); }));
}

eng::Task LetterUiObject::disappear_to_table() {
  if (_busy(_opening)) co_await *_opening;
  // A running close is looked for before the paper, because the paper is hidden while the envelope
  // still slides away. A caller arriving then joins that close and waits for its end, and no
  // second one starts. With no close running and no paper out, the call ends at once.
  if (!_busy(_closing)) {
    if (!is_paper_out()) co_return;
    _closing = &start(_close());
  }
  co_await *_closing;
}

eng::Task LetterUiObject::_close() {
  _close_button->disabled = true;
  // The envelope waits for the paper to come back before it can be opened again.
  _envelope->disabled = true;
  if (auto* sound = SoundSingleton::instance()) sound->play(this, _marker(CENTER_MARKER), SND_CLOSE);
  eng::Tween* fold = create_tween();
  fold->to(_paper, eng::Prop::Position, _marker(CENTER_MARKER) - _paper->pivot, OPEN_LETTER_ANIM_DURATION,
           eng::Trans::Cubic, eng::Ease::Out)
      .to(_blackout, eng::Prop::SelfModulateAlpha, 0.0, OPEN_LETTER_ANIM_DURATION, eng::Trans::Cubic, eng::Ease::Out)
      .to(_paper, eng::Prop::Scale, LETTER_CONTAINER_TARGET_SCALE, OPEN_LETTER_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::Out);
  co_await *fold;
  _paper->visible = false;
  _blackout->visible = false;
  z_index = REST_Z;
  _envelope->z_index = REST_Z;
  _envelope->rotation = _envelope_home_rotation * REST_TURN_FACTOR;
  eng::Tween* away = create_tween();
  away->to(_envelope, eng::Prop::Position, _marker(HIDDEN_MARKER) - _envelope->pivot, CLOSED_LETTER_MOVE_ANIM_DURATION,
           eng::Trans::Cubic, eng::Ease::Out)
      .to(_envelope, eng::Prop::Rotation, _envelope_home_rotation, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::Out)
      .to(_envelope, eng::Prop::Scale, _envelope_home_scale, CLOSED_LETTER_MOVE_ANIM_DURATION, eng::Trans::Cubic,
          eng::Ease::Out);
  co_await *away;
  // The envelope is released before the signal goes out, so a listener that locks it in response
  // isn't overruled by this line.
  _envelope->disabled = _locked;
  letter_closed.emit();
}

}  // namespace game
