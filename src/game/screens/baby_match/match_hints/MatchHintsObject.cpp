/*
 * Runs a stack of hint cards with bookmarks: it shows the cards a match calls for, turns from one
 * to another and keeps a stored record of which have been opened. ready takes the parts and wires
 * the bookmarks; set_match_params then chooses the shown cards and the open one. Presses and the
 * turn_ methods meet in _on_bookmark_pressed, which starts _turn_pages as a coroutine.
 * _current_page and _is_turning_pages tie these together: the page changes at the end of a turn,
 * and until then the flag holds off further turns and twitches.
 */
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"

#include <cstdio>

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

using MatchParams = BabyMatchData::MatchParams;
using HintType = MatchHintsObject::HintType;
using Gender = HumanParams::Gender;

bool contains(const std::vector<MatchParams>& params, MatchParams wanted) {
  for (MatchParams p : params) {
    if (p == wanted) return true;
  }
  return false;
}

// "165 cm, 60 kg" in the language in use.
std::string build(int height, double weight) {
  return TranslationSingleton::tr_value("str_ui_data_height_value", std::to_string(height)) + ", " +
         TranslationSingleton::tr_value("str_ui_data_weight_value", MatchHintsObject::format_number(weight));
}

}  // namespace

// The tree is built here, but the parts are taken from it in ready.
MatchHintsObject::MatchHintsObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void MatchHintsObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  for (HintType type : HINT_TYPES) {
    const std::size_t i = _index(type);
    if (!_bookmarks[i]) continue;
    _bookmarks[i]->pressed.connect(this, [this, type] { _on_bookmark_pressed(type); });
    _bookmarks[i]->mouse_entered.connect(this, [this, type] { _on_bookmark_entered(type); });
    // The mark is a child of its bookmark, so it moves along in a turn or a twitch. It ignores the
    // mouse so that a press on it still counts for the bookmark.
    auto* mark = _bookmarks[i]->add<eng::TextureRect>();
    mark->name = NEW_MARK;
    mark->position = {44, -6};
    mark->size = {20, 20};
    mark->mouse_filter = eng::MouseFilter::Ignore;
    mark->set_texture(NEW_MARK_TEXTURE);
    // Hidden until set_match_params has compared the page with the stored record.
    mark->visible = false;
  }
  if (_read_button) _read_button->pressed.connect(this, [this] { on_read_pressed.emit(); });
  // Needed here as well as in set_match_params, because a day without matches never gets that far
  // and would leave the layout's own visibility in place.
  _show_writing_of_open_page();
  _fill_example();
  if (auto* language = TranslationSingleton::instance()) {
    // The example is put together from translated pieces and numbers, so it has to be composed
    // again after a language change.
    language->on_language_changed.connect(this, [this](const std::string&) { _fill_example(); });
  }
}

bool MatchHintsObject::is_shown_for(HintType type, const std::vector<MatchParams>& match_params) {
  // Several traits can share one card: HEIGHT alone is enough to bring out BODY, and either
  // EYE_COLOR or HAIR_COLOR brings out FACE.
  switch (type) {
    case HintType::BLOOD: return contains(match_params, MatchParams::BLOOD_TYPE);
    case HintType::RESUS: return contains(match_params, MatchParams::BLOOD_RH);
    case HintType::FACE:
      return contains(match_params, MatchParams::EYE_COLOR) || contains(match_params, MatchParams::HAIR_COLOR);
    case HintType::BODY:
      return contains(match_params, MatchParams::SKIN_COLOR) || contains(match_params, MatchParams::WEIGHT) ||
             contains(match_params, MatchParams::HEIGHT);
    case HintType::FRECKLES: return contains(match_params, MatchParams::FRECKLES);
  }
  // Reached only by a value outside the enum, which shows no card.
  return false;
}

void MatchHintsObject::set_match_params(const std::vector<MatchParams>& match_params) {
  bool opened = false;
  for (HintType type : HINT_TYPES) {
    const bool shown = is_shown_for(type, match_params);
    const std::size_t i = _index(type);
    if (_pages[i]) _pages[i]->visible = shown;
    if (_bookmarks[i]) _bookmarks[i]->visible = shown;
    // The first shown type in the order of HINT_TYPES wins: for EYE_COLOR and HEIGHT both FACE and
    // BODY are shown, and the book opens at FACE.
    if (shown && !opened) {
      _current_page = type;
      opened = true;
    }
    if (_bookmarks[i]) {
      // Judged by the record as it stood before this opening; _note_read below then takes the mark
      // off the page the book opens at.
      if (auto* mark = _bookmarks[i]->find<eng::TextureRect>(NEW_MARK)) mark->visible = shown && !_was_read(type);
    }
  }
  // The page the book opens at is read where it lies.
  if (opened) _note_read(_current_page);
  // A running turn needs the writing of two cards on show, so it is not touched here.
  if (!_is_turning_pages) _show_writing_of_open_page();
}

bool MatchHintsObject::_was_read(HintType type) {
  // The record is one integer with a bit per page: FACE has index 2, so its bit is 4. The numbers
  // of HintType are therefore part of the saved settings, and reordering them would mix up the
  // pages already read.
  return (ConfigStorage::load_hint_pages_read() & (1 << _index(type))) != 0;
}

void MatchHintsObject::_note_read(HintType type) {
  if (eng::TextureButton* bookmark = _bookmarks[_index(type)]) {
    if (auto* mark = bookmark->find<eng::TextureRect>(NEW_MARK)) mark->visible = false;
  }
  const int read = ConfigStorage::load_hint_pages_read();
  // With BLOOD read the record is 1, and opening FACE makes it 5. Noting a page twice changes
  // nothing, and then the save is skipped.
  const int now = read | (1 << _index(type));
  if (now != read) ConfigStorage::save_hint_pages_read(now);
}

void MatchHintsObject::_show_writing_of_open_page() {
  for (HintType type : HINT_TYPES) _show_writing(type, type == _current_page);
}

void MatchHintsObject::_show_writing(HintType type, bool shown) {
  if (eng::TextureRect* card = _pages[_index(type)]) {
    if (eng::Node* writing = card->child_named(PAGE_CONTENT)) writing->visible = shown;
  }
}

eng::Vec2 MatchHintsObject::open_card_centre() const {
  const eng::TextureRect* card = _pages[_index(_current_page)];
  if (!card) return size * 0.5;
  // Taken from position and size alone, so the tilt does not count. During a turn this is still
  // the old card, wherever the tween has moved it.
  return card->position + card->size * 0.5;
}

eng::Rect MatchHintsObject::card_rect() const {
  if (_stack) return {_stack->position, _stack->size};
  return {{0, 0}, size};
}

void MatchHintsObject::set_day(const DayData& day) {
  // Guards both an empty list and a null first match, since the first entry is read through its
  // pointer below.
  if (day.matches.empty() || !day.matches.front()) return;
  set_match_params(day.matches.front()->match_params);
}

void MatchHintsObject::_on_bookmark_pressed(HintType type) {
  // One turn at a time: a second one would take its starting places from cards in mid-flight and
  // put them back wrongly.
  if (type == _current_page || _is_turning_pages) return;
  if (!_pages[_index(type)] || !_pages[_index(_current_page)]) return;
  _note_read(type);
  start(_turn_pages(type));
}

void MatchHintsObject::turn_to(HintType type) {
  if (_bookmarks[_index(type)] && _bookmarks[_index(type)]->visible) _on_bookmark_pressed(type);
}

// Counts shown bookmarks only: with BLOOD and FACE shown, index 1 is FACE. A negative index or one
// past the last shown bookmark turns nothing.
void MatchHintsObject::turn_to_shown(int index) {
  int n = 0;
  for (HintType type : HINT_TYPES) {
    if (!_bookmarks[_index(type)] || !_bookmarks[_index(type)]->visible) continue;
    if (n++ == index) {
      _on_bookmark_pressed(type);
      return;
    }
  }
}

void MatchHintsObject::turn_by(int step) {
  std::vector<HintType> shown;
  int at = 0;
  for (HintType type : HINT_TYPES) {
    if (!_bookmarks[_index(type)] || !_bookmarks[_index(type)]->visible) continue;
    if (type == _current_page) at = static_cast<int>(shown.size());
    shown.push_back(type);
  }
  if (shown.empty()) return;
  const int n = static_cast<int>(shown.size());
  // Adding n before the second remainder keeps the index from going negative: with three shown, at
  // 0 and step -1 give -1, then 2, the last page. A step that comes round to the open page is
  // ignored by _on_bookmark_pressed.
  _on_bookmark_pressed(shown[static_cast<std::size_t>(((at + step) % n + n) % n)]);
}

void MatchHintsObject::_on_bookmark_entered(HintType type) {
  if (type == _current_page || _is_turning_pages) return;
  eng::TextureButton* mark = _bookmarks[_index(type)];
  // A twitch in progress must not be started again, or the second would take the raised, enlarged
  // bookmark for its resting state.
  if (mark->in_group(NODE_META_BUTTON_ANIM)) return;
  start(_twitch(mark));
}

eng::Task MatchHintsObject::_turn_pages(HintType type) {
  _is_turning_pages = true;
  eng::TextureRect* old_page = _pages[_index(_current_page)];
  eng::TextureButton* old_bookmark = _bookmarks[_index(_current_page)];
  eng::TextureRect* new_page = _pages[_index(type)];
  eng::TextureButton* new_bookmark = _bookmarks[_index(type)];
  if (auto* sound = SoundSingleton::instance()) {
    sound->play(this, global_position(), SND_HINT_PAGE_TURN, SND_HINT_PAGE_TURN_ID);
  }
  // The new card comes into view as soon as the old one moves away, so its writing has to be there
  // before the first tween.
  _show_writing(type, true);
  const eng::Vec2 new_page_position = new_page->position;
  const eng::Vec2 old_page_position = old_page->position;
  const double old_page_tilt = old_page->rotation;
  const eng::Vec2 bookmark_position = old_bookmark->position;
  const double bookmark_tilt = old_bookmark->rotation;

  // Within a step the card and its bookmark move together; then() starts the next step. The two
  // tweens have two steps each, so at 0.2 seconds a step a turn takes 0.8 seconds.
  eng::Tween* out = create_tween();
  out->to(old_page, eng::Prop::Position, old_page_position + OUT_SHIFT, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::Out)
      .to(old_bookmark, eng::Prop::Position, bookmark_position + OUT_SHIFT, TURN_STEP_TIME, eng::Trans::Sine,
          eng::Ease::Out);
  out->then()
      .to(old_page, eng::Prop::Rotation, old_page_tilt + OUT_TILT, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::Out)
      .to(old_bookmark, eng::Prop::Rotation, bookmark_tilt + OUT_TILT, TURN_STEP_TIME, eng::Trans::Sine,
          eng::Ease::Out);
  co_await *out;

  // Only the open pair stands above the rest, so the stack never depends on the turns before.
  old_page->z_index = 0;
  old_bookmark->z_index = 0;
  // The order is swapped between the tweens, while the old pair is pulled aside, so that the old
  // card slides back in beneath the new one.
  new_page->z_index = 1;
  new_bookmark->z_index = 1;

  // The old card ends where the new one lies, with its tilt at 0, while its bookmark returns to
  // its own place and tilt.
  eng::Tween* back = create_tween();
  back->to(old_page, eng::Prop::Position, new_page_position, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::In)
      .to(old_bookmark, eng::Prop::Position, bookmark_position, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::In);
  back->then()
      .to(old_page, eng::Prop::Rotation, 0.0, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::In)
      .to(old_bookmark, eng::Prop::Rotation, bookmark_tilt, TURN_STEP_TIME, eng::Trans::Sine, eng::Ease::In);
  co_await *back;

  // _current_page still names the old card here, so its writing must be hidden before the field
  // moves on to the new type.
  _show_writing(_current_page, false);
  _current_page = type;
  _is_turning_pages = false;
}

eng::Task MatchHintsObject::_twitch(eng::TextureButton* bookmark) {
  bookmark->add_to_group(NODE_META_BUTTON_ANIM);
  // The resting state is read before anything moves; the last two steps return to exactly these
  // values, so repeated twitches do not add up.
  const eng::Vec2 position = bookmark->position;
  const eng::Vec2 scale = bookmark->scale;
  eng::Tween* twitch = create_tween();
  twitch->to(bookmark, eng::Prop::Position, position + eng::Vec2{0.0, -TWITCH_RISE}, TWITCH_STEP_TIME,
             eng::Trans::Sine, eng::Ease::Out);
  twitch->then().to(bookmark, eng::Prop::Scale, scale * TWITCH_SCALE, TWITCH_STEP_TIME, eng::Trans::Sine,
                    eng::Ease::Out);
  twitch->then().to(bookmark, eng::Prop::Position, position, TWITCH_STEP_TIME, eng::Trans::Sine, eng::Ease::In);
  twitch->then().to(bookmark, eng::Prop::Scale, scale, TWITCH_STEP_TIME, eng::Trans::Sine, eng::Ease::In);
  co_await *twitch;
  // Leaving the group lets the next pointer entry start a twitch again.
  bookmark->remove_from_group(NODE_META_BUTTON_ANIM);
}

std::string MatchHintsObject::format_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s(text);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point ends the run of zeros, so whole numbers keep their own: 60.0 is printed as "60.00",
  // cut to "60." and then to "60", while 3.2 goes from "3.20" to "3.2".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void MatchHintsObject::_fill_example() {
  // The heights come first because each child's weight is worked out from its height as well as
  // from the parents' weights.
  const int girl = BabyDataGenerator::_calculate_baby_height(EXAMPLE_MOTHER_HEIGHT, EXAMPLE_FATHER_HEIGHT, Gender::FEMALE);
  const int boy = BabyDataGenerator::_calculate_baby_height(EXAMPLE_MOTHER_HEIGHT, EXAMPLE_FATHER_HEIGHT, Gender::MALE);
  const struct {
    eng::Label* label;
    std::string text;
  } lines[] = {
      {_example_mother, TranslationSingleton::tr_value("str_ui_hints_example_mother",
                                                      build(EXAMPLE_MOTHER_HEIGHT, EXAMPLE_MOTHER_WEIGHT))},
      {_example_father, TranslationSingleton::tr_value("str_ui_hints_example_father",
                                                      build(EXAMPLE_FATHER_HEIGHT, EXAMPLE_FATHER_WEIGHT))},
      {_example_girl,
       TranslationSingleton::tr_value(
           "str_ui_hints_example_girl",
           build(girl, BabyDataGenerator::_calculate_baby_weight(girl, EXAMPLE_MOTHER_WEIGHT, EXAMPLE_FATHER_WEIGHT,
                                                                 Gender::FEMALE)))},
      {_example_boy,
       TranslationSingleton::tr_value(
           "str_ui_hints_example_boy",
           build(boy, BabyDataGenerator::_calculate_baby_weight(boy, EXAMPLE_MOTHER_WEIGHT, EXAMPLE_FATHER_WEIGHT,
                                                                Gender::MALE)))},
  };
  for (const auto& line : lines) {
    if (line.label) line.label->text = line.text;
  }
}

}  // namespace game
