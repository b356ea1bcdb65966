/*
 * Runs one day at the desk as a chain of coroutines steered by _state. _set_up() wires the parts
 * and brings in the letter, the bell calls _start_next_match(), _setup_baby_match() brings on a
 * couple with its babies, and _on_tag_reach_baby() judges the choice, clears the table and calls
 * the next couple. When couples or time run out, _show_results() ends the day. The settings menu
 * can call _finish() during any wait, so the main steps check _state again after waiting. A called
 * couple moves from _day->matches to _match.
 */
#include "game/screens/baby_match/BabyMatchScreen.hpp"

#include <algorithm>

#include "game/screens/baby_match/CoupleLooks.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"

#include <cstdio>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Tween.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/widgets/feedback_request/FeedbackRequestObject.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/common/widgets/settings_menu/overlay/SettingsOverlayObject.hpp"
#include "game/global/debug/DebugOptions.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/baby_tag/TagDropTarget.hpp"
#include "game/screens/baby_match/bell/BellObject.hpp"
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"
#include "game/screens/baby_match/day_board/DayBoardObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"

namespace game {

// Shared by all instances and read once: it must be filled before ready() runs, which takes the
// pointer over into _day.
std::shared_ptr<DayData> BabyMatchScreen::day_data;

BabyMatchScreen::BabyMatchScreen() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

const char* BabyMatchScreen::state_name(State state) {
  switch (state) {
    case State::WAITING: return "WAITING";
    case State::MATCHING: return "MATCHING";
    case State::ANIMATION: return "ANIMATION";
    case State::FINISHED: return "FINISHED";
  }
  return "WAITING";
}

void BabyMatchScreen::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _day_timer = find<DayTimeObject>(DAY_TIMER);
  _day_board = find<DayBoardObject>(DAY_BOARD);
  _match_hints = find<MatchHintsObject>(MATCH_HINTS);
  _hint_reader = find<HintReaderObject>(HINT_READER);
  _baby_info = find<BabyInfoUiObject>(BABY_INFO);
  _parent = find<ParentObject>(PARENT);
  _lamp = find<BabyLampObject>(BABY_LAMP);
  _correct_indicator = find<CorrectIndicatorObject>(CORRECT_INDICATOR);
  _bell = find<BellObject>(BELL);
  _letter = find<LetterUiObject>(LETTER);
  _results = find<ResultsUiObject>(RESULTS);
  _settings_overlay = find<SettingsOverlayObject>(SETTINGS_OVERLAY);
  _settings_button = find<SettingsButtonObject>(SETTINGS_BUTTON);
  _feedback_request = find<FeedbackRequestObject>(FEEDBACK_REQUEST);
  _tag_marker = find<eng::Marker>(BABY_TAG_MARKER);
  _parent_marker = find<eng::Marker>(PARENT_CARD_MARKER);
  _info_marker = find<eng::Marker>(BABY_INFO_MARKER);
  _row = find<eng::HBox>(BABIES_ROW);
  // The screen plays the day it was made for, whatever the slot holds later.
  _day = day_data;
  // With nothing in the slot the screen gets a day without couples, so the rest of the code can
  // use _day unchecked and the first bell strike leads straight to the results.
  if (!_day) _day = std::make_shared<DayData>(std::vector<std::shared_ptr<BabyMatchData>>{}, nullptr, nullptr, 0.0,
                                              nullptr, false);
  // Dressed now, so that the pictures read ahead for each couple are only those it wears.
  for (const std::shared_ptr<BabyMatchData>& couple : _day->matches) {
    if (couple) CoupleLooks::dress(*couple);
  }
  start(_set_up());
}

eng::Task BabyMatchScreen::_set_up() {
  if (auto* sound = SoundSingleton::instance()) sound->play_game_music();
  _match_hints->set_day(*_day);
  if (_day_board) _day_board->set_day(_day->day);
  _show_couples_left();
  _bell->on_click.connect(this, &BabyMatchScreen::_start_next_match);
  _day_timer->run_out_of_time.connect(this, &BabyMatchScreen::_ran_out_of_time);
  _day_timer->set_max_time(_day->time_limit_sec);
  _settings_button->on_click.connect(this, &BabyMatchScreen::_open_settings);
  // Back to menu ends the day before the pause lifts, so nothing of it moves on under the cover.
  _settings_overlay->on_back_to_menu.connect(this, &BabyMatchScreen::_finish);
  // Handed over as functions rather than values, because both answers change during the day.
  _settings_overlay->day_running = [this] { return _state != State::FINISHED; };
  _settings_overlay->escape_taken = [this] { return _hint_reader->is_open(); };
  _match_hints->on_read_pressed.connect(this, &BabyMatchScreen::_toggle_reading);
  _hint_reader->on_close_requested.connect(this, [this] { _hint_reader->start(_hint_reader->put_back()); });
  // Over the table while the day comes in; the day goes on beneath it.
  if (_day->show_feedback_request) _feedback_request->start(_feedback_request->appear_animated());
  _letter->visible = _day->letter != nullptr;
  // The letter drops only once the transition that brought the screen in is over; without the
  // service there is nothing to wait for.
  if (auto* transitions = ScreenTransitionSingleton::instance()) co_await transitions->on_transition_finished.next();
  if (_state == State::FINISHED) co_return;
  if (_day->letter) {
    _set_state(State::ANIMATION);
    _letter->render(_day->letter);
    co_await _letter->start(_letter->drop_closed_on_table());
    // The day may have ended during the drop; setting WAITING regardless would open it again.
    if (_state == State::ANIMATION) _set_state(State::WAITING);
  } else {
    // The bell, its keys and _start_next_match() all refuse until `shown` is true, so a day
    // without a letter has to set it by hand.
    _letter->shown = true;
    _letter->visible = false;
  }
}

// Keys go to whatever lies on top: the letter's paper swallows them, an open reading view takes
// them next, and only then do they act on the table. The last chain runs one branch at most, so
// Enter strikes the bell in WAITING and pins the tag in MATCHING.
void BabyMatchScreen::input(const eng::InputEvent& event) {
  using Key = eng::InputEvent;
  if (event.type != eng::InputEvent::Type::Key || !event.pressed || _state == State::FINISHED) return;
  // While the letter's paper is out it holds the keys, as its blackout holds the pointer.
  if (_letter->is_paper_out()) return;
  const int key = event.key;
  if (_hint_reader->is_open()) {
    _reading_input(key);
    return;
  }
  if (key == Key::KEY_UP) {
    _toggle_reading();
    return;
  }
  const bool confirm = key == Key::KEY_RETURN || key == Key::KEY_KEYPAD_ENTER;
  // The bell answers a key only when a strike would start something; a strike that only rings
  // is the pointer's.
  if ((confirm || key == Key::KEY_SPACE) && _state == State::WAITING && _letter->shown) {
    _bell->strike();
  } else if (confirm && _state == State::MATCHING) {
    _pin_tag_on_looked_at();
  } else if ((key == Key::KEY_LEFT || key == Key::KEY_RIGHT) && _state == State::MATCHING) {
    _look_along_row(key == Key::KEY_LEFT ? -1 : 1);
  } else if (key == Key::KEY_TAB || key == Key::KEY_PAGE_DOWN) {
    _match_hints->turn_by(1);
  } else if (key == Key::KEY_PAGE_UP) {
    _match_hints->turn_by(-1);
  } else if (key >= '1' && key <= '9') {
    // Key 1 gives index 0, key 9 index 8.
    _match_hints->turn_to_shown(key - '1');
  }
}

void BabyMatchScreen::_reading_input(int key) {
  using Key = eng::InputEvent;
  // Enter (A) presses the card, which the reading view's focus is on: that lays it back too.
  if (key == Key::KEY_ESCAPE || key == Key::KEY_UP || key == Key::KEY_DOWN) {
    if (_hint_reader->is_lifted()) _hint_reader->start(_hint_reader->put_back());
  } else if (key == Key::KEY_RIGHT || key == Key::KEY_TAB || key == Key::KEY_PAGE_DOWN) {
    _match_hints->turn_by(1);
  } else if (key == Key::KEY_LEFT || key == Key::KEY_PAGE_UP) {
    _match_hints->turn_by(-1);
  } else if (key >= '1' && key <= '9') {
    _match_hints->turn_to_shown(key - '1');
  }
}

// Putting the card back is allowed in any state; lifting it needs a running day and no letter
// paper in the way.
void BabyMatchScreen::_toggle_reading() {
  if (_hint_reader->is_lifted()) {
    _hint_reader->start(_hint_reader->put_back());
  } else if (_state != State::FINISHED && !_letter->is_paper_out()) {
    _hint_reader->start(_hint_reader->lift(_match_hints));
  }
}

// Finds the baby the keys act on. _looking_at is only compared with the figures now present, so
// one left from an earlier couple matches nothing, and the baby on the info card decides instead.
BabyObject* BabyMatchScreen::_looked_at() const {
  const std::vector<BabyObject*> row = _figures();
  // The last one chosen, even while the card is still sliding to it.
  for (BabyObject* figure : row) {
    if (figure == _looking_at.get()) return figure;
  }
  for (BabyObject* figure : row) {
    if (figure->baby_data && figure->baby_data->data == _baby_info->data) return figure;
  }
  return nullptr;
}

void BabyMatchScreen::_look_along_row(int step) {
  const std::vector<BabyObject*> row = _figures();
  if (row.empty() || !_match) return;
  BabyObject* now = _looked_at();
  int at = -1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == now) at = static_cast<int>(i);
  }
  const int last = static_cast<int>(row.size()) - 1;
  // With nobody looked at (-1), a step right begins at the first baby and a step left at the last.
  int next = at < 0 ? (step > 0 ? 0 : last) : at + step;
  // Stops at the ends instead of going round: with three babies a step right from 2 gives 3, cut
  // back to 2, and as that is the same baby nothing starts.
  next = next < 0 ? 0 : (next > last ? last : next);
  if (row[static_cast<std::size_t>(next)] != now) start(_on_baby_click(_match, row[static_cast<std::size_t>(next)]));
}

void BabyMatchScreen::_pin_tag_on_looked_at() {
  BabyObject* figure = _looked_at();
  BabyTagObject* tag = _tag_object;
  // A tag that is locked or in the player's hand is left alone, so one tag cannot start two
  // choices.
  if (!figure || !tag || tag->is_locked || tag->is_dragging()) return;
  // The tag flies from its rest onto the baby, as if it had been carried there.
  tag->is_locked = true;
  start(_on_tag_reach_baby(figure, tag));
}

// Both the bell and the end of a choice come here: a strike calls the first couple and the later
// ones follow by themselves. With no couple left it ends the day.
void BabyMatchScreen::_start_next_match() {
  if (_state != State::WAITING || !_letter->shown) return;
  if (_day->matches.empty()) {
    start(_show_results());
    return;
  }
  std::shared_ptr<BabyMatchData> match = _day->matches.front();
  // Taken out at the call, so the list holds only couples still to come; _on_tag_reach_baby()
  // relies on this to recognise the last choice.
  _day->matches.erase(_day->matches.begin());
  _set_state(State::ANIMATION);
  start(_setup_baby_match(match));
  // Once on, the timer is switched off by the last choice or by _finish(), not between couples.
  _day_timer->switch_state(true);
}

eng::Task BabyMatchScreen::_respawn_baby_tag() {
  auto tag = std::make_unique<BabyTagObject>();
  tag->z_index = TAG_Z;
  BabyTagObject* raw = add_child(std::move(tag));
  // dynamic_cast gives null for a null target as well as for one that is not a baby, so neither
  // starts a choice.
  raw->dropped.connect(this, [this](TagDropTarget* target, BabyTagObject* t) {
    if (auto* figure = dynamic_cast<BabyObject*>(target)) start(_on_tag_reach_baby(figure, t));
  });
  _tag_object = raw;
  co_await raw->start(raw->animate_appear(_tag_marker->global_position()));
}

eng::Control* BabyMatchScreen::_new_spacer() {
  auto* spacer = _row->add<eng::Control>();
  spacer->name = "Spacer";
  // The spacer only takes up room at an end of the row and must not catch the pointer.
  spacer->mouse_filter = eng::MouseFilter::Ignore;
  return spacer;
}

eng::Task BabyMatchScreen::_setup_baby_match(std::shared_ptr<BabyMatchData> match) {
  // Set before the first wait, so the couple, already out of the list, still counts for the board
  // and for pictures_wanted().
  _match = match;
  co_await _respawn_baby_tag();
  // Back to menu may end the day at any wait of its steps (the pause holds them): nothing of it
  // goes on after that.
  if (_state == State::FINISHED) co_return;
  // The next line dereferences `looks`, so the couple has to be dressed by here.
  CoupleLooks::dress(*match);
  const CoupleLookData& looks = *match->looks;
  _parent->render(match->mother_data, match->father_data, match->parent_hints, match->match_params, &looks);
  _parent->start(_parent->animate_in(_parent_marker->global_position()));
  // Kept in a member because _move_babies_on_scene() removes the spacers and later has to know
  // whether to put new ones in.
  _spaced = match->babies_data.size() <= SPACED_BABIES_MAX;
  if (_spaced) _new_spacer();
  BabyObject* first = nullptr;
  for (std::size_t i = 0; i < match->babies_data.size(); ++i) {
    auto figure = std::make_unique<BabyObject>();
    figure->baby_data = match->babies_data[i];
    // Looks belong to babies by position; a baby past the end of the list gets none here.
    if (i < looks.babies.size()) figure->wear_look = looks.babies[i];
    BabyObject* raw = _row->add_child(std::move(figure));
    raw->texture_button()->pressed.connect(this, [this, match, raw] { start(_on_baby_click(match, raw)); });
    if (!first) first = raw;
  }
  if (_spaced) _new_spacer();
  co_await _move_babies_on_scene(true);
  if (_state == State::FINISHED) co_return;
  _mark_correct_cot();
  // MATCHING has to come before the first baby is chosen, since _on_baby_click() returns in every
  // other state.
  _set_state(State::MATCHING);
  if (first) start(_on_baby_click(match, first));
  if (_tag_object) _tag_object->is_locked = false;
  // A timeout during the entrance was only noted; now that the state is no longer ANIMATION, the
  // same call really ends the day.
  if (_pending_ran_out_of_time) _ran_out_of_time();
}

eng::Task BabyMatchScreen::_on_baby_click(std::shared_ptr<BabyMatchData> match, BabyObject* figure) {
  if (_state != State::MATCHING) co_return;
  // Noted before the early return and the waits, so quick arrow presses step on from the newest
  // choice and not from the card still on show.
  _looking_at = figure;
  if (_baby_info->data == figure->baby_data->data) co_return;
  _lamp->start(_lamp->light_on_baby(figure));
  const eng::Vec2 point = _info_marker->global_position();
  co_await _baby_info->start(_baby_info->animate_out(point));
  // The content changes between the slide out and the slide in, so the card does not switch babies
  // in plain view.
  _baby_info->set_info(figure->baby_data->data, match->match_params);
  co_await _baby_info->start(_baby_info->animate_in(point));
}

eng::Task BabyMatchScreen::_on_tag_reach_baby(BabyObject* figure, BabyTagObject* tag) {
  if (_state != State::MATCHING) co_return;
  // The couple being judged has already left the list, so an empty list means the day's last
  // choice. The timer stops here, before the tag's flight and the hold can use up time.
  if (_day->matches.empty()) _day_timer->switch_state(false);
  // From here on further drops, baby clicks and arrow keys are refused, and a timeout is put off
  // until the table is clear.
  _set_state(State::ANIMATION);
  std::shared_ptr<BabyData> baby = figure->baby_data;
  co_await tag->start(tag->animate_remove(figure->tag_marker()->global_position()));
  if (_state == State::FINISHED) co_return;
  figure->texture_rect_tag()->visible = true;
  // The tag drawn on the baby takes over. The pointer is dropped before the free, so _finish()
  // cannot reach a deleted tag.
  if (_tag_object == tag) _tag_object = nullptr;
  tag->queue_free();
  if (_day->on_choice_made) _day->on_choice_made(baby);
  _correct_indicator->start(_correct_indicator->show_result(baby->is_correct));
  if (!baby->is_correct) {
    _note_for_review(baby);
    start(_show_mistake(figure));
  }
  // _note_for_review() and _show_mistake() both read _match, so it can be cleared only after them;
  // the board then counts one couple less.
  _match = nullptr;
  _show_couples_left();
  co_await eng::wait(*process_clock(), baby->is_correct ? CHOICE_HOLD : MISTAKE_HOLD);
  if (_state == State::FINISHED) co_return;
  co_await _clear_previous_match();
  if (_state == State::FINISHED) co_return;
  // Needed before both branches: in ANIMATION a timeout would only be noted again, and
  // _start_next_match() works in WAITING alone.
  _set_state(State::WAITING);
  if (_pending_ran_out_of_time) {
    _ran_out_of_time();
  } else {
    _start_next_match();
  }
}

void BabyMatchScreen::_ran_out_of_time() {
  // Once the results show the day is over: a late timeout has nothing left to end.
  if (_state == State::FINISHED) return;
  std::printf("_ran_out_of_time; state=%s, _pending_ran_out_of_time=%s\n", state_name(_state),
              _pending_ran_out_of_time ? "true" : "false");
  std::fflush(stdout);
  if (_state == State::ANIMATION) {
    // Kept for _setup_baby_match() or _on_tag_reach_baby(), which take it up when their step is
    // done. A timeout while the tag flies thus still lets that choice count, and then ends the day
    // instead of calling the next couple.
    _pending_ran_out_of_time = true;
    return;
  }
  _set_state(State::ANIMATION);
  start(_clear_and_show_results());
}

std::vector<BabyObject*> BabyMatchScreen::_figures() const {
  std::vector<BabyObject*> out;
  // During their moves the figures hang from the screen itself, otherwise from the row.
  for (const eng::Node* parent : {static_cast<const eng::Node*>(_row), static_cast<const eng::Node*>(this)}) {
    for (const auto& child : parent->children()) {
      // A figure queued for removal can still be among the children; leaving it out keeps a baby
      // that is going from being taken for one on the table.
      if (auto* figure = dynamic_cast<BabyObject*>(child.get()); figure && !figure->is_queued_for_free()) {
        out.push_back(figure);
      }
    }
  }
  return out;
}

// Collects the picture names for the couple at the desk, the next in line and the babies in the
// review. _match may be null here and is then passed over.
std::vector<std::string> BabyMatchScreen::pictures_wanted() const {
  std::vector<std::shared_ptr<BabyMatchData>> couples = {_match};
  if (_day && !_day->matches.empty()) couples.push_back(_day->matches.front());
  std::vector<std::string> out;
  for (const std::shared_ptr<BabyMatchData>& couple : couples) {
    if (!couple) continue;
    const std::vector<std::string> layers = MatchPictures::of_couple(*couple);
    out.insert(out.end(), layers.begin(), layers.end());
  }
  // The review shows two babies of each couple, in the looks they had on the table, on its sheet.
  if (!_review.empty()) out.push_back(MatchPictures::REVIEW_SHEET);
  for (const MatchReviewData& review : _review) {
    for (const auto& [baby, look] : {std::make_pair(review.chosen, &review.chosen_look),
                                     std::make_pair(review.correct, &review.correct_look)}) {
      // `chosen` is null for a couple that time ran out on.
      if (!baby) continue;
      // An empty body means that no look was noted for this baby; the pictures of its whole couple
      // are asked for instead.
      const std::vector<std::string> layers = look->body.empty() && review.match ? MatchPictures::of_couple(*review.match)
                                                                                : BabyObject::worn_pictures(*baby, *look);
      out.insert(out.end(), layers.begin(), layers.end());
    }
  }
  // unique() drops only equal neighbours, so the sort comes first: b, a, b becomes a, b, b and
  // then a, b.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void BabyMatchScreen::_show_couples_left() {
  // The couple at the desk counts until its choice is made: with three couples, two in the list
  // and one in _match still give 3, and clearing _match gives 2.
  if (_day_board) _day_board->set_couples_left(static_cast<int>(_day->matches.size()) + (_match ? 1 : 0));
}

// Has to run while _match is set and the figures are still on the table, because the looks are
// copied from them and they are freed with the couple. A null `chosen` stands for no choice made.
void BabyMatchScreen::_note_for_review(const std::shared_ptr<BabyData>& chosen) {
  // When a put-off timeout follows a choice, _match is already empty, so that couple is not
  // entered a second time.
  if (!_match) return;
  MatchReviewData review;
  review.match = _match;
  review.chosen = chosen;
  for (const std::shared_ptr<BabyData>& baby : _match->babies_data) {
    if (baby->is_correct) review.correct = baby;
  }
  for (BabyObject* figure : _figures()) {
    if (figure->baby_data == review.correct) review.correct_look = figure->look();
    if (chosen && figure->baby_data == chosen) review.chosen_look = figure->look();
  }
  _review.push_back(std::move(review));
}

eng::Task BabyMatchScreen::_show_mistake(BabyObject* chosen) {
  for (BabyObject* figure : _figures()) {
    if (figure->baby_data->is_correct) figure->show_correct_mark();
  }
  // Held here because _on_tag_reach_baby() clears _match while this task waits.
  std::shared_ptr<BabyMatchData> match = _match;
  std::shared_ptr<BabyData> baby = chosen->baby_data;
  const eng::Vec2 point = _info_marker->global_position();
  // If the card already shows this baby, the lamp and the slide out are skipped and only the
  // reasons are added.
  if (_baby_info->data != baby->data || !_baby_info->visible) {
    _lamp->start(_lamp->light_on_baby(chosen));
    co_await _baby_info->start(_baby_info->animate_out(point));
    _baby_info->set_info(baby->data, match->match_params);
  }
  _baby_info->show_reasons(match, baby);
  co_await _baby_info->start(_baby_info->animate_in(point));
}

eng::Task BabyMatchScreen::_clear_and_show_results() {
  // A couple still waiting at the desk when time ran out is part of the day's review.
  _note_for_review(nullptr);
  _match = nullptr;
  co_await _clear_previous_match();
  if (_state == State::FINISHED) co_return;
  co_await _show_results();
}

// The card, the parents and the lamp start to leave along with the babies, but only the babies and
// the lamp are waited for.
eng::Task BabyMatchScreen::_clear_previous_match() {
  _baby_info->start(_baby_info->animate_out(_info_marker->global_position()));
  _parent->start(_parent->animate_out(_parent_marker->global_position()));
  // The lamp goes out as the cots leave, so its cone never lights an empty floor.
  eng::Task& lamp_off = _lamp->start(_lamp->turn_off());
  co_await _move_babies_on_scene(false);
  co_await lamp_off;
  // The babies have left the row and been queued for removal by now; this clears what remains,
  // such as the spacers.
  CommonUtils::free_node_children(_row);
}

// Lifts the babies into view or lowers them out of it. They hang from the screen while they move,
// because the row would lay them out itself; afterwards an entrance hands them back to the row and
// an exit frees them.
eng::Task BabyMatchScreen::_move_babies_on_scene(bool entrance) {
  std::vector<BabyObject*> figures;
  if (entrance) {
    _row->z_index = -1;
    // The row places the new figures in this frame's layout pass; until they have risen from
    // below, no frame may show them where the row put them.
    for (const auto& child : _row->children()) {
      if (dynamic_cast<BabyObject*>(child.get())) child->modulate.a = 0.0f;
    }
    co_await eng::next_frame();
    std::vector<eng::Node*> spacers;
    for (const auto& child : _row->children()) {
      if (!dynamic_cast<BabyObject*>(child.get())) spacers.push_back(child.get());
    }
    // The layout pass has used the spacers to place the babies. Left in the row, both would end up
    // in front of the returning figures.
    for (eng::Node* spacer : spacers) {
      spacer->visible = false;
      spacer->queue_free();
    }
  }
  for (const auto& child : _row->children()) {
    if (auto* figure = dynamic_cast<BabyObject*>(child.get()); figure && !figure->is_queued_for_free()) {
      figures.push_back(figure);
    }
  }
  if (figures.empty()) co_return;
  // The first baby's height serves for all. If the row put it at 200 and the travel were 300, an
  // entrance would run from 500 to 200 and an exit from 200 to 500.
  const double target = figures.front()->global_position().y + (entrance ? 0.0 : BABY_TRAVEL);
  std::vector<eng::Tween*> moves;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    BabyObject* figure = figures[i];
    figure->reparent_keep_global(this);
    if (entrance) {
      figure->position.y = target + BABY_TRAVEL;
      figure->modulate.a = 1.0f;
    }
    const double overshoot = eng::GlobalRandom::randf_range(0.0, BABY_OVERSHOOT_MAX);
    eng::Tween* move = figure->create_tween();
    // All start together, but each takes one stagger longer than the one before: the third needs
    // the rise time plus two staggers. It goes a random bit above the target, and the second step
    // brings it back down.
    move->to(figure, eng::Prop::PositionY, target - overshoot, BABY_RISE_TIME + BABY_RISE_STAGGER * double(i));
    move->then().to(figure, eng::Prop::PositionY, target, BABY_SETTLE_TIME, eng::Trans::Bounce, eng::Ease::In);
    moves.push_back(move);
  }
  // The moves run side by side, so waiting for them in turn takes as long as the longest, not
  // their sum.
  for (eng::Tween* move : moves) co_await *move;
  _row->z_index = 0;
  if (entrance) {
    // Children join at the end of the row, so the order of these calls rebuilds spacer, babies,
    // spacer.
    if (_spaced) _new_spacer();
    for (BabyObject* figure : figures) figure->reparent_keep_global(_row);
    if (_spaced) _new_spacer();
  } else {
    for (BabyObject* figure : figures) {
      figure->visible = false;
      figure->queue_free();
    }
  }
}

eng::Task BabyMatchScreen::_show_results() {
  // Comes before the wait for the letter, so a late timeout or key press already finds the day
  // over.
  _finish();
  co_await _letter->start(_letter->disappear_to_table());
  // Without a callback, or when it returns null, the day ends with no results shown.
  std::shared_ptr<DayResultsData> results = _day->on_match_end_callback ? _day->on_match_end_callback() : nullptr;
  if (results) {
    results->review = _review;
    _results->start(_results->render(results));
  }
}

// Ends the day at once but does not stop the tasks under way: they wake, find FINISHED at their
// next check and return. Both the back-to-menu signal and _show_results() come here.
void BabyMatchScreen::_finish() {
  _set_state(State::FINISHED);
  // The results and the menu want the table whole: the book goes back to its place.
  if (_hint_reader) _hint_reader->start(_hint_reader->put_back());
  _day_timer->switch_state(false);
  if (_tag_object) _tag_object->is_locked = true;
  _letter->lock_envelope();
}

// State changes go through here, so the bell's look follows them.
void BabyMatchScreen::_set_state(State state) {
  _state = state;
  // The bell looks ready only when a strike would call a couple.
  if (_bell) _bell->set_idle(state != State::WAITING);
}

void BabyMatchScreen::_open_settings() {
  if (_state == State::FINISHED) return;
  _settings_overlay->appear();
}

void BabyMatchScreen::_mark_correct_cot() {
  if (!eng::System::has_feature("debug") || !DebugOptions::show_correct_baby) return;
  // Only the row is searched, so the call has to come after the entrance, when the babies are back
  // in it.
  for (const auto& child : _row->children()) {
    auto* figure = dynamic_cast<BabyObject*>(child.get());
    if (!figure || !figure->baby_data->is_correct) continue;
    auto* mark = figure->add<eng::ColorRect>();
    mark->name = "DebugCorrectMark";
    mark->color = eng::Color::rgb(0xB04A3E);
    mark->size = {14, 14};
    // Half the mark's 14 is taken off to centre it: on a figure 100 wide it starts at x = 43.
    mark->position = {figure->size.x / 2 - 7, 4};
    mark->mouse_filter = eng::MouseFilter::Ignore;
  }
}

}  // namespace game
