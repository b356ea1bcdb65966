// The endless mode through the day slot and the day's callbacks, as the match screen will use them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "engine/ui/Label.hpp"
#include "game/common/procedural_gen/DifficultyGenerator.hpp"
#include "support/MenuWorld.hpp"

namespace menu_test {
namespace {

using Difficulty = DayData::Difficulty;

// A day was built with `difficulty`: its match count, its time and every match's babies and traits.
void expect_day_of(const DayData& day, Difficulty difficulty, std::size_t matches, double time_limit) {
  const game::DifficultyGenerator generator(std::make_shared<eng::Rng>());
  EXPECT_EQ(day.matches.size(), matches);
  EXPECT_DOUBLE_EQ(day.time_limit_sec, time_limit);
  for (const auto& match : day.matches) {
    EXPECT_EQ(static_cast<int>(match->babies_data.size()), generator.get_baby_count(difficulty));
    EXPECT_EQ(match->match_params, generator.get_match_params(difficulty));
  }
}

TEST(EndlessMode, PlaysTheScheduleDayAfterDay) {
  const struct {
    int day;
    Difficulty difficulty;
    std::size_t matches;
    double time_limit;
  } schedule[] = {
      {1, Difficulty::NOVICE, 4, 60},  {2, Difficulty::NOVICE, 4, 60},  {3, Difficulty::NOVICE, 4, 60},
      {4, Difficulty::NOVICE, 4, 60},  {5, Difficulty::EASY, 5, 80},    {7, Difficulty::EASY, 5, 80},
      {8, Difficulty::NORMAL, 6, 100}, {11, Difficulty::HARD, 7, 120},  {13, Difficulty::HARD, 7, 120},
      {14, Difficulty::EXPERT, 8, 140}, {20, Difficulty::EXPERT, 8, 140},
  };
  MenuWorld w;
  std::shared_ptr<DayData> day = w.start_endless_from_menu();
  for (const auto& expected : schedule) {
    while (w.day() < expected.day) day = w.continue_to_next_day();
    SCOPED_TRACE(expected.day);
    ASSERT_EQ(w.day(), expected.day);
    expect_day_of(*day, expected.difficulty, expected.matches, expected.time_limit);
    EXPECT_EQ(day->on_match_end_callback()->day, expected.day);
    // Only the first day comes with a letter.
    EXPECT_EQ(day->letter != nullptr, expected.day == 1);
  }
  // Every day after the first came in through the fade, the first out of the menu.
  ASSERT_GE(w.setups.size(), 20u);
  for (const auto& setup : w.setups) EXPECT_EQ(setup.kind, Transitions::BABY_MATCH_SCREEN);
}

TEST(EndlessMode, ReplaysTheDayLeftForTheMenuUnderItsNumber) {
  MenuWorld w;
  // Day 1 left for the menu: day 1 again, with the tutorial letter again; day 2 without one.
  std::shared_ptr<DayData> first = w.start_endless_from_menu();
  ASSERT_NE(first->letter, nullptr);
  std::shared_ptr<DayData> again = w.start_endless_from_menu();
  EXPECT_EQ(w.day(), 1);
  EXPECT_NE(again, first);
  ASSERT_NE(again->letter, nullptr);
  EXPECT_EQ(again->letter->title, game::LetterData::tutorial_letter()->title);
  EXPECT_EQ(w.continue_to_next_day()->letter, nullptr);

  // Day 4 left for the menu: day 4 again, but at the difficulty that followed day 4, which does
  // not fall back.
  while (w.day() < 4) w.continue_to_next_day();
  std::shared_ptr<DayData> replayed = w.start_endless_from_menu();
  EXPECT_EQ(w.day(), 4);
  EXPECT_EQ(replayed->on_match_end_callback()->day, 4);
  expect_day_of(*replayed, Difficulty::EASY, 5, 80);
}

// Each day reached is written on its day sheet, and the highest is kept in the settings and shown
// beside Endless; a day started again, or a tester's jump to a day, reaches nothing new.
TEST(EndlessMode, TheBestDayReachedIsKeptAndShownOnTheMenu) {
  MenuWorld w;
  game::ConfigStorage::init_config_file_if_need();
  auto best_label = [&w] { return w.menu()->find<eng::Label>(MenuScreen::BEST_DAY_LABEL); };
  w.start_on(Transitions::MENU_SCREEN);
  ASSERT_NE(best_label(), nullptr);
  EXPECT_FALSE(best_label()->visible) << "no day reached yet";
  std::shared_ptr<DayData> day = w.start_endless_from_menu();
  EXPECT_EQ(day->day, 1);
  while (w.day() < 3) day = w.continue_to_next_day();
  EXPECT_EQ(day->day, 3);
  EXPECT_EQ(game::ConfigStorage::load_best_endless_day(), 3);
  EXPECT_EQ(w.start_endless_from_menu()->day, 3);
  EXPECT_EQ(game::ConfigStorage::load_best_endless_day(), 3);
  w.start_on(Transitions::MENU_SCREEN);
  ASSERT_TRUE(w.modes->endless().start_at_day(9));
  w.settle();
  EXPECT_EQ(w.slot()->day, 9);
  EXPECT_EQ(game::ConfigStorage::load_best_endless_day(), 3);
  w.start_on(Transitions::MENU_SCREEN);
  EXPECT_TRUE(best_label()->visible);
  EXPECT_EQ(best_label()->text, "Best day: 3");
  w.language->set_locale("ru");
  EXPECT_EQ(best_label()->text, "Лучший день: 3");
}

TEST(EndlessMode, EveryMenuVisitStepsTheDayBackNotBelowZero) {
  MenuWorld w;
  w.start_on(Transitions::MENU_SCREEN);
  EXPECT_EQ(w.day(), 0);
  w.start_endless_from_menu();
  w.continue_to_next_day();
  w.continue_to_next_day();
  ASSERT_EQ(w.day(), 3);
  // Each visit counts, whichever screen led there and whether or not a day was started from it.
  const int after_each_visit[] = {2, 1, 0, 0};
  for (int expected : after_each_visit) {
    w.start_on(Transitions::MENU_SCREEN);
    EXPECT_EQ(w.day(), expected);
  }
  w.start_endless_from_menu();
  EXPECT_EQ(w.day(), 1);
}

TEST(EndlessMode, DayResultsCountCorrectWrongAndUnresolved) {
  MenuWorld w;
  std::shared_ptr<DayData> day = w.start_endless_from_menu();
  ASSERT_EQ(day->matches.size(), 4u);
  auto baby = [&](std::size_t match, bool correct) {
    for (const auto& b : day->matches[match]->babies_data) {
      if (b->is_correct == correct) return b;
    }
    return std::shared_ptr<game::BabyData>();
  };
  // Two right, one wrong, and the time runs out on the fourth.
  day->on_choice_made(baby(0, true));
  day->on_choice_made(baby(1, true));
  day->on_choice_made(baby(2, false));
  auto results = day->on_match_end_callback();
  EXPECT_EQ(results->day, 1);
  EXPECT_EQ(results->correct_matches, 2);
  EXPECT_EQ(results->false_matches, 1);
  EXPECT_EQ(results->left_matches, 1);

  // The next day starts from clean counts.
  std::shared_ptr<DayData> next = w.continue_to_next_day();
  auto fresh = next->on_match_end_callback();
  EXPECT_EQ(fresh->day, 2);
  EXPECT_EQ(fresh->correct_matches, 0);
  EXPECT_EQ(fresh->false_matches, 0);
  EXPECT_EQ(fresh->left_matches, 4);
}

TEST(EndlessMode, AsksForFeedbackOnDayFiveOnlyWhileNeverShown) {
  MenuWorld w;
  std::vector<bool> asked;
  asked.push_back(w.start_endless_from_menu()->show_feedback_request);
  while (w.day() < 6) asked.push_back(w.continue_to_next_day()->show_feedback_request);
  EXPECT_EQ(asked, (std::vector<bool>{false, false, false, false, true, false}));

  // Once the form has been opened, day 5 played again no longer asks.
  game::ConfigStorage::set_feedback_request_shown();
  w.start_on(Transitions::MENU_SCREEN);
  w.start_endless_from_menu();
  ASSERT_EQ(w.day(), 5);
  EXPECT_FALSE(w.slot()->show_feedback_request);
}

// A start whose screen change would be dropped builds nothing: the day slot, the day number and
// the counts of the day being played stay as they were, and a later start works as usual.
TEST(EndlessMode, StartThatCannotBeShownChangesNothing) {
  MenuWorld w;
  std::shared_ptr<DayData> day = w.start_endless_from_menu();
  day->on_choice_made(day->matches[0]->babies_data[0]);
  const auto before = day->on_match_end_callback();

  const struct {
    const char* how;
    std::function<void(MenuWorld&)> prepare;
    std::function<bool(MenuWorld&)> start;
  } dropped[] = {
      {"from the menu while the match screen is current", [](MenuWorld&) {},
       [](MenuWorld& world) { return world.modes->start_endless(); }},
      {"the next day while a fade is under way",
       [](MenuWorld& world) { world.transitions->change_scene_fade_out_fade_in(Transitions::BABY_MATCH_SCREEN); },
       [](MenuWorld& world) {
         world.slot()->on_match_end_callback()->on_continue_callback();
         return false;
       }},
      {"from the menu while the cover is already rising",
       [](MenuWorld& world) {
         world.start_on(Transitions::MENU_SCREEN);
         world.transitions->change_scene_menu_to_game();
       },
       [](MenuWorld& world) { return world.modes->start_endless() || world.modes->endless().start_at_day(9); }},
  };
  for (const auto& attempt : dropped) {
    SCOPED_TRACE(attempt.how);
    attempt.prepare(w);
    const int day_before = w.day();
    EXPECT_FALSE(attempt.start(w));
    EXPECT_EQ(w.slot(), day);
    EXPECT_EQ(w.day(), day_before);
    const auto now = day->on_match_end_callback();
    EXPECT_EQ(now->correct_matches, before->correct_matches);
    EXPECT_EQ(now->false_matches, before->false_matches);
    EXPECT_EQ(now->left_matches, before->left_matches);
    w.settle();
  }
  // The menu visit above stepped day 1 back to 0; the next start builds day 1 anew.
  w.start_endless_from_menu();
  EXPECT_EQ(w.day(), 1);
  EXPECT_NE(w.slot(), day);
}

}  // namespace
}  // namespace menu_test
