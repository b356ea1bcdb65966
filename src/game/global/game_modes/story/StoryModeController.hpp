#pragma once

#include <array>
#include <memory>

#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/global/game_modes/GameModeController.hpp"
#include "game/global/game_modes/story/StoryLettersFactory.hpp"
#include "game/global/game_modes/story/StoryTaskFactory.hpp"
#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"

namespace game {

// The ten days of the story: each opens with a letter from the Government or the Order, the
// Order's days plant a baby in the second match, every finished day is saved, and after the
// tenth the ending the player's record earned is shown.
class StoryModeController : public GameModeController {
 public:
  // How the story ends: the Order has its way (three of its four tasks carried out), the
  // Government is pleased with the player's record, or neither.
  enum class Endings : int { ORDER = 0, GOVERNMENT = 1, COLLAPSE = 2 };

  static constexpr int LAST_DAY = 10;
  // The Order's tasks come on these days, each in the day's second match.
  static constexpr std::array<int, 4> ORDER_TASK_DAYS = {3, 5, 7, 9};
  static constexpr std::size_t ORDER_TASK_MATCH = 1;
  // Tasks the Order must see completed to win.
  static constexpr int ORDER_TASKS_TO_SUCCEED = 3;

  // One day of the story: how hard, how many matches and how long.
  struct DayPlan {
    DayData::Difficulty difficulty;
    int matches;
    double time_limit_sec;
  };
  // The plan of a story day (1 to 10; a number outside is taken as the nearest of them).
  static DayPlan plan_of(int day);

  // Saves and loads through `storage`, with its own generator.
  explicit StoryModeController(SaveGameStorage storage = SaveGameStorage(),
                               BabyMatchDataGenerator generator = BabyMatchDataGenerator());

  // Loads the save (if it is still there) and builds the day after the saved one, out of the
  // menu. False, with nothing changed, when the day cannot be shown.
  bool continue_story();
  // Whether there is a save to continue from; reads the file at every call.
  bool has_save_game() const;
  // The base step back, and the counts (and the tasks) of the day left for the menu are dropped:
  // that day never happened.
  void clear_day_progress() override;

  // The ending the progress held now would earn.
  Endings chosen_ending() const;
  int total_matched() const { return _total_matched; }
  int total_missed() const { return _total_missed; }
  OrderTaskData::State order_task(int index) const { return _order_tasks.at(static_cast<std::size_t>(index)); }

 private:
  friend class GameModeSingleton;

  // A new story: everything to 0 and every task undecided. The save file is left alone until
  // the new story's first day is finished.
  void _reset_state();
  // Adds the finished day to the totals, saves, and builds the next day, or after the last day
  // shows the ending. False, with nothing changed, when the screen change would be dropped.
  bool _go_next_day(bool fade_anim = true) override;
  // The base counting; the choice also decides the day's task, if it has one.
  void _on_choice_made(const std::shared_ptr<BabyData>& baby);
  void _save_game() const;
  void _load_game();
  std::shared_ptr<DayData> _create_next_day_data();
  void _show_ending();
  // More correct choices than wrong and unresolved ones; a tie does not please.
  bool _is_government_positive() const;
  bool _is_order_succeed() const;
  // Records the first outcome of the task of the day now played; NONE records nothing.
  void _mark_todays_order_task(OrderTaskData::State state);

  StoryLettersFactory _letters;
  StoryTaskFactory _tasks;
  SaveGameStorage _storage;
  int _total_matched = 0;
  int _total_missed = 0;
  std::array<OrderTaskData::State, 4> _order_tasks{};
  // The tasks as the day being played began, for a day that is left unfinished.
  std::array<OrderTaskData::State, 4> _order_tasks_at_day_start{};
  // Which day the callbacks handed out belong to: a day left for the menu, or already continued
  // from, may still call them (a sequence of its screen still under way, a second press on its
  // results); they do nothing then.
  int _day_serial = 0;
};

}  // namespace game
