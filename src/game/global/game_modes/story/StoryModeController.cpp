/*
 * Runs the story as a loop: a day is built, its callbacks record choices, and continuing adds the
 * counts to the totals, saves and builds the next day or shows the ending. The totals and task
 * states decide both the letters' mood and the ending. A serial number ties callbacks to their
 * day, so those of an abandoned or finished day have no effect. Progress is changed only after the
 * screen change is known to be possible.
 */
#include "game/global/game_modes/story/StoryModeController.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"

namespace game {

namespace {

using State = OrderTaskData::State;

// Row n - 1 holds day n: day 5 is the fifth row, NORMAL with 6 matches and 110 seconds. A change
// to LAST_DAY needs a matching change in rows, since missing ones would be filled with zeros.
constexpr StoryModeController::DayPlan DAY_PLANS[StoryModeController::LAST_DAY] = {
    {DayData::Difficulty::NOVICE, 4, 90.0},  {DayData::Difficulty::NOVICE, 4, 90.0},
    {DayData::Difficulty::NOVICE, 5, 100.0}, {DayData::Difficulty::EASY, 5, 100.0},
    {DayData::Difficulty::NORMAL, 6, 110.0}, {DayData::Difficulty::HARD, 6, 110.0},
    {DayData::Difficulty::HARD, 6, 110.0},   {DayData::Difficulty::EXPERT, 7, 120.0},
    {DayData::Difficulty::EXPERT, 7, 120.0}, {DayData::Difficulty::EXPERT, 7, 120.0},
};

}  // namespace

StoryModeController::DayPlan StoryModeController::plan_of(int day) {
  // Clamping keeps the index inside the table: day 0 reads row 0 and day 12 reads row 9.
  return DAY_PLANS[std::clamp(day, 1, LAST_DAY) - 1];
}

StoryModeController::StoryModeController(SaveGameStorage storage, BabyMatchDataGenerator generator)
    : GameModeController(std::move(generator)), _storage(std::move(storage)) {}

bool StoryModeController::continue_story() {
  if (!_can_show_day(false)) return false;
  // Whatever a day left unfinished had counted belongs to no story.
  _correct_matches = 0;
  _false_matches = 0;
  _left_matches = 0;
  // The counts must already be 0, because the step below adds them to the totals loaded here. A
  // save of day 3 then leads to day 4.
  _load_game();
  return _go_next_day(false);
}

bool StoryModeController::has_save_game() const { return _storage.load_game().has_value(); }

void StoryModeController::clear_day_progress() {
  GameModeController::clear_day_progress();
  _correct_matches = 0;
  _false_matches = 0;
  _left_matches = 0;
  // Undoes a task outcome from the abandoned day. The totals need no such step, as they grow only
  // when a day is continued from.
  _order_tasks = _order_tasks_at_day_start;
  ++_day_serial;
}

StoryModeController::Endings StoryModeController::chosen_ending() const {
  // The Order is tested first, so three completed tasks win even when the Government is pleased
  // too.
  if (_is_order_succeed()) return Endings::ORDER;
  if (_is_government_positive()) return Endings::GOVERNMENT;
  return Endings::COLLAPSE;
}

void StoryModeController::_reset_state() {
  _correct_matches = 0;
  _false_matches = 0;
  _left_matches = 0;
  _day = 0;
  _total_matched = 0;
  _total_missed = 0;
  _order_tasks.fill(State::NONE);
  // The snapshot is cleared as well, or leaving for the menu could bring back tasks of the earlier
  // story.
  _order_tasks_at_day_start = _order_tasks;
  ++_day_serial;
}

bool StoryModeController::_go_next_day(bool fade_anim) {
  // The ending always fades in. Checked before anything counts: a Continue pressed twice, or a
  // start while a transition runs, must not add the day twice.
  const bool ending = _day >= LAST_DAY;
  if (!_can_show_day(fade_anim || ending)) return false;
  _total_matched += _correct_matches;
  // Unresolved matches count as missed: of 6 matches with 4 right, 1 wrong and 1 left, 4 go to
  // matched and 2 to missed.
  _total_missed += _false_matches + _left_matches;
  // Saved while _day is still the finished day, which is the number continue_story steps on from.
  _save_game();
  // Clears the counts once they are in the totals, and before the new day sets its own number of
  // matches left.
  GameModeController::_go_next_day(fade_anim);
  if (ending) {
    _show_ending();
    return true;
  }
  BabyMatchScreen::day_data = _create_next_day_data();
  BabyMatchScreen::day_data->day = _day;
  _show_day(fade_anim);
  return true;
}

// This hides the base function and does not override it, so the day's callback must be created in
// this class to reach it. A null baby counts as wrong but leaves the task undecided.
void StoryModeController::_on_choice_made(const std::shared_ptr<BabyData>& baby) {
  GameModeController::_on_choice_made(baby);
  if (baby) _mark_todays_order_task(baby->order_task);
}

void StoryModeController::_save_game() const {
  // A story just started has finished no day: an older save stays until it has.
  if (_day < 1) return;
  StorySaveGame record;
  record.day = _day;
  record.total_matched = _total_matched;
  record.total_missed = _total_missed;
  record.order_task_1 = _order_tasks[0];
  record.order_task_2 = _order_tasks[1];
  record.order_task_3 = _order_tasks[2];
  record.order_task_4 = _order_tasks[3];
  _storage.save_game(record);
}

void StoryModeController::_load_game() {
  const std::optional<StorySaveGame> record = _storage.load_game();
  // Gone since the menu looked: the story goes on from what is held here.
  if (!record) return;
  _day = record->day;
  _total_matched = record->total_matched;
  _total_missed = record->total_missed;
  _order_tasks = {record->order_task_1, record->order_task_2, record->order_task_3, record->order_task_4};
  _order_tasks_at_day_start = _order_tasks;
}

std::shared_ptr<DayData> StoryModeController::_create_next_day_data() {
  // A task whose match was never resolved has failed once its day is left.
  _mark_todays_order_task(State::FAILED);
  // The failed mark above must come first, since it finds the task by the old day number. A save
  // made just before may still hold NONE for that task; continuing from it makes the same mark.
  ++_day;
  // Taken after the old day is settled, so abandoning the new day keeps earlier outcomes and drops
  // only its own.
  _order_tasks_at_day_start = _order_tasks;
  const std::shared_ptr<OrderTaskData> task = _tasks.get_order_task_for(_day);
  const DayPlan plan = plan_of(_day);
  std::vector<std::shared_ptr<BabyMatchData>> matches;
  for (int i = 0; i < plan.matches; ++i) {
    const bool planted = static_cast<std::size_t>(i) == ORDER_TASK_MATCH;
    matches.push_back(_baby_match_generator.generate_baby_match(plan.difficulty, planted ? task : nullptr));
  }
  _left_matches = static_cast<int>(matches.size());
  const int serial = ++_day_serial;
  auto on_results = [this, serial] {
    std::shared_ptr<DayResultsData> results = _get_day_results();
    // Replaces the base callback, which has no serial check. With serial 7, the first press builds
    // a day with serial 8 and a second press no longer matches. If the step is refused, the serial
    // stays and the press can be repeated.
    results->on_continue_callback = [this, serial] {
      if (serial == _day_serial) _go_next_day();
    };
    return results;
  };
  auto on_choice = [this, serial](std::shared_ptr<BabyData> baby) {
    if (serial == _day_serial) _on_choice_made(baby);
  };
  // The totals already include the day just finished, so its result can change the mood of this
  // letter. On day 1 they are 0 to 0, which is not positive.
  return std::make_shared<DayData>(std::move(matches), std::move(on_results), std::move(on_choice),
                                   plan.time_limit_sec, _letters.create(_day, _is_government_positive()),
                                   _get_show_request_feedback());
}

void StoryModeController::_show_ending() {
  // Worked out before the reset, which wipes the totals and tasks it depends on.
  const Endings ending = chosen_ending();
  _reset_state();
  _storage.delete_game();
  EndingSlideScreen::ending = ending;
  if (auto* transitions = ScreenTransitionSingleton::instance()) {
    transitions->change_scene_fade_out_fade_in(EndingSlideScreen::KIND);
  }
}

bool StoryModeController::_is_government_positive() const { return _total_matched > _total_missed; }

bool StoryModeController::_is_order_succeed() const {
  return std::count(_order_tasks.begin(), _order_tasks.end(), State::COMPLETED) >= ORDER_TASKS_TO_SUCCEED;
}

void StoryModeController::_mark_todays_order_task(State state) {
  if (state == State::NONE) return;
  for (std::size_t i = 0; i < ORDER_TASK_DAYS.size(); ++i) {
    // Only an undecided task changes, so a COMPLETED one survives the FAILED mark made when its
    // day is left. Day 5 updates index 1; a day without a task matches nothing.
    if (ORDER_TASK_DAYS[i] == _day && _order_tasks[i] == State::NONE) _order_tasks[i] = state;
  }
}

}  // namespace game
