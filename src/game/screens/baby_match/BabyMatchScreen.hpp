#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Weak.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/MatchReviewData.hpp"

namespace eng {
class Control;
class HBox;
class Marker;
struct InputEvent;
}  // namespace eng

namespace game {

class BabyInfoUiObject;
class BabyLampObject;
class BabyObject;
class BabyTagObject;
class BellObject;
class CorrectIndicatorObject;
class DayBoardObject;
class DayTimeObject;
class FeedbackRequestObject;
class HintReaderObject;
class LetterUiObject;
class MatchHintsObject;
class ParentObject;
class ResultsUiObject;
class SettingsButtonObject;
class SettingsOverlayObject;

// The table on which one working day is played: the letter, the bell, then the day's matches one
// after another until they are used up or the clock runs out, then the results. It is played with
// the pointer or the keys alike: left and right look along the cots (the lamp and the card follow),
// Enter pins the tag on the baby looked at or strikes the bell between couples, Space strikes the
// bell, Tab, Page Up/Down and the number keys turn the rule book.
class BabyMatchScreen : public eng::Node {
 public:
  // WAITING: between matches, the bell may start the next. MATCHING: the player may look at babies
  // and drop the tag. ANIMATION: something moves and the match takes no input. FINISHED: the
  // results show; nothing on the table answers any more, until the next day replaces the screen.
  enum class State : int { WAITING = 0, MATCHING = 1, ANIMATION = 2, FINISHED = 3 };

  static constexpr const char* KIND = "BabyMatchScreen";
  static constexpr const char* LAYOUT = "screens/baby_match/BabyMatchScreen.json";

  static constexpr const char* DAY_TIMER = "DayTimerObject";
  static constexpr const char* DAY_BOARD = "DayBoardObject";
  static constexpr const char* MATCH_HINTS = "MatchHintsObject";
  static constexpr const char* BABY_INFO = "BabyInfoUiObject";
  static constexpr const char* PARENT = "ParentObject";
  static constexpr const char* BABY_LAMP = "BabyLampObject";
  static constexpr const char* CORRECT_INDICATOR = "CorrectIndicatorObject";
  static constexpr const char* BELL = "BellObject";
  static constexpr const char* LETTER = "LetterUiObject";
  static constexpr const char* RESULTS = "ResultsUiObject";
  static constexpr const char* SETTINGS_OVERLAY = "SettingsOverlayObject";
  static constexpr const char* SETTINGS_BUTTON = "SettingsButtonObject";
  static constexpr const char* FEEDBACK_REQUEST = "FeedbackRequestObject";
  static constexpr const char* BABY_TAG_MARKER = "BabyTagMarker";
  static constexpr const char* PARENT_CARD_MARKER = "ParentCardMarker";
  static constexpr const char* BABY_INFO_MARKER = "BabyInfoMarker";
  static constexpr const char* BABIES_ROW = "BabiesRow";
  static constexpr const char* HINT_READER = "HintReaderObject";
  static constexpr eng::Part PARTS[] = {
      {DAY_TIMER, "DayTimeObject"},
      {DAY_BOARD, "DayBoardObject"},
      {MATCH_HINTS, "MatchHintsObject"},
      {BABY_INFO, "BabyInfoUiObject"},
      {PARENT, "ParentObject"},
      {BABY_LAMP, "BabyLampObject"},
      {CORRECT_INDICATOR, "CorrectIndicatorObject"},
      {BELL, "BellObject"},
      {LETTER, "LetterUiObject"},
      {RESULTS, "ResultsUiObject"},
      {SETTINGS_OVERLAY, "SettingsOverlayObject"},
      {SETTINGS_BUTTON, "SettingsButtonObject"},
      {FEEDBACK_REQUEST, "FeedbackRequestObject"},
      {BABY_TAG_MARKER, "Marker"},
      {PARENT_CARD_MARKER, "Marker"},
      {BABY_INFO_MARKER, "Marker"},
      {BABIES_ROW, "HBox"},
      {HINT_READER, "HintReaderObject"},
  };

  // How long a verdict stays on the table before it is cleared; a wrong one longer, to read why.
  static constexpr double CHOICE_HOLD = 1.5;
  static constexpr double MISTAKE_HOLD = 3.5;
  // How far the babies rise from below on their entrance and sink on their exit.
  static constexpr double BABY_TRAVEL = 360.0;
  static constexpr double BABY_OVERSHOOT_MAX = 20.0;
  static constexpr double BABY_RISE_TIME = 0.5;
  static constexpr double BABY_RISE_STAGGER = 0.15;
  static constexpr double BABY_SETTLE_TIME = 0.2;
  // Matches of this many babies or fewer sit in the middle of the row between two spacers.
  static constexpr std::size_t SPACED_BABIES_MAX = 3;
  static constexpr int TAG_Z = 2;

  // The day the next match screen plays: written by the mode controllers just before they ask
  // for this screen. The screen keeps the one it read at set-up.
  static std::shared_ptr<DayData> day_data;

  BabyMatchScreen();
  void ready() override;
  void input(const eng::InputEvent& event) override;

  State state() const { return _state; }
  // The layers (see MatchPictures) that must be at hand: those of the couple at the desk, of the
  // couple called next and of the babies kept for the day's review, and the review's sheet.
  std::vector<std::string> pictures_wanted() const;
  bool pending_ran_out_of_time() const { return _pending_ran_out_of_time; }
  // The tag of the match on the table, null between matches.
  BabyTagObject* tag_object() const { return _tag_object; }
  // The state's name as the timeout line prints it.
  static const char* state_name(State state);

 private:
  eng::Task _set_up();
  void _set_state(State state);
  void _start_next_match();
  eng::Task _setup_baby_match(std::shared_ptr<BabyMatchData> match);
  eng::Task _respawn_baby_tag();
  eng::Task _on_baby_click(std::shared_ptr<BabyMatchData> match, BabyObject* figure);
  eng::Task _on_tag_reach_baby(BabyObject* figure, BabyTagObject* tag);
  // After a wrong choice: the couple's own cot marked, the chosen baby's card saying why not.
  eng::Task _show_mistake(BabyObject* chosen);
  // Keeps the match on the table for the day's review, with `chosen` (null when unresolved).
  void _note_for_review(const std::shared_ptr<BabyData>& chosen);
  std::vector<BabyObject*> _figures() const;
  // The keys' way through a match: the baby whose card is open, the next one along the row (the
  // lamp and the card follow), and the tag pinned on the one looked at.
  BabyObject* _looked_at() const;
  void _look_along_row(int step);
  void _pin_tag_on_looked_at();
  // The couples still to be seen, the one at the desk included, onto the day sheet.
  void _show_couples_left();
  void _ran_out_of_time();
  eng::Task _clear_and_show_results();
  eng::Task _clear_previous_match();
  eng::Task _move_babies_on_scene(bool entrance);
  eng::Task _show_results();
  // Leaves the table for good: no bell, no babies, no drops, no timeouts, the tag locked.
  void _finish();
  void _open_settings();
  // Lifts the hint book into the reading view, or lays it back when it is up.
  void _toggle_reading();
  // The keys while the book is up: they turn its pages or lay it back.
  void _reading_input(int key);
  eng::Control* _new_spacer();
  // In a build with the "debug" feature, when the tester asked for it on the menu's debug panel:
  // a mark on the cot of the correct baby.
  void _mark_correct_cot();

  std::shared_ptr<DayData> _day;
  // The match on the table until its choice is made or the table is cleared.
  std::shared_ptr<BabyMatchData> _match;
  std::vector<MatchReviewData> _review;
  State _state = State::WAITING;
  bool _pending_ran_out_of_time = false;
  // The current match uses spacers around its babies.
  bool _spaced = false;
  BabyTagObject* _tag_object = nullptr;
  // The baby last looked at, by a press or a key.
  eng::Weak<BabyObject> _looking_at;

  DayTimeObject* _day_timer = nullptr;
  DayBoardObject* _day_board = nullptr;
  MatchHintsObject* _match_hints = nullptr;
  HintReaderObject* _hint_reader = nullptr;
  BabyInfoUiObject* _baby_info = nullptr;
  ParentObject* _parent = nullptr;
  BabyLampObject* _lamp = nullptr;
  CorrectIndicatorObject* _correct_indicator = nullptr;
  BellObject* _bell = nullptr;
  LetterUiObject* _letter = nullptr;
  ResultsUiObject* _results = nullptr;
  SettingsOverlayObject* _settings_overlay = nullptr;
  SettingsButtonObject* _settings_button = nullptr;
  FeedbackRequestObject* _feedback_request = nullptr;
  eng::Marker* _tag_marker = nullptr;
  eng::Marker* _parent_marker = nullptr;
  eng::Marker* _info_marker = nullptr;
  eng::HBox* _row = nullptr;
};

}  // namespace game
