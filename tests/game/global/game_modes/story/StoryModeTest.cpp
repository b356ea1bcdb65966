// The story's ten days through the day slot and the day's callbacks, as the match screen uses
// them, with the real menu and the save file in a player folder of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/common/procedural_gen/DifficultyGenerator.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"
#include "support/StoryWorld.hpp"

namespace story_test {
namespace {

using Endings = StoryModeController::Endings;
using Difficulty = DayData::Difficulty;
using game::EndingSlideScreen;
using game::LetterData;

TEST(StoryMode, TenDaysFollowThePlanAndEndOnce) {
  const struct {
    int day;
    Difficulty difficulty;
    std::size_t matches;
    double time_limit;
    bool order_letter;
    bool task;
  } plan[] = {
      {1, Difficulty::NOVICE, 4, 90, false, false},  {2, Difficulty::NOVICE, 4, 90, false, false},
      {3, Difficulty::NOVICE, 5, 100, true, true},   {4, Difficulty::EASY, 5, 100, false, false},
      {5, Difficulty::NORMAL, 6, 110, true, true},   {6, Difficulty::HARD, 6, 110, false, false},
      {7, Difficulty::HARD, 6, 110, true, true},     {8, Difficulty::EXPERT, 7, 120, false, false},
      {9, Difficulty::EXPERT, 7, 120, true, true},   {10, Difficulty::EXPERT, 7, 120, false, false},
  };
  testing_support::TempDir folder;
  StoryWorld w(folder);
  const game::DifficultyGenerator difficulties(std::make_shared<eng::Rng>());
  std::shared_ptr<DayData> day = w.start_story_from_menu();
  for (const auto& expected : plan) {
    SCOPED_TRACE(expected.day);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(w.story().day(), expected.day);
    EXPECT_EQ(day->matches.size(), expected.matches);
    EXPECT_DOUBLE_EQ(day->time_limit_sec, expected.time_limit);
    for (const auto& match : day->matches) {
      EXPECT_EQ(static_cast<int>(match->babies_data.size()), difficulties.get_baby_count(expected.difficulty));
    }
    // Every day has its letter; the first is the one that explains the ward.
    ASSERT_NE(day->letter, nullptr);
    if (expected.day == 1) {
      EXPECT_EQ(day->letter->title, LetterData::tutorial_letter()->title);
    }
    EXPECT_EQ(day->letter->type == LetterData::Type::ORDER, expected.order_letter);
    // The Order plants its baby in the second match of its days, and nowhere else.
    for (std::size_t i = 0; i < day->matches.size(); ++i) {
      EXPECT_EQ(baby_of(*day->matches[i], Pick::PLANTED) != nullptr, expected.task && i == 1) << "match " << i;
    }
    // The save holds the day before this one, from the end of day 1 on.
    const std::optional<StorySaveGame> saved = w.saved();
    EXPECT_EQ(saved.has_value(), expected.day > 1);
    if (saved) {
      EXPECT_EQ(saved->day, expected.day - 1);
    }
    day = w.play_day([](std::size_t) { return Pick::CORRECT; });
  }
  ASSERT_TRUE(w.ending_shown());
  EXPECT_EQ(EndingSlideScreen::ending, Endings::GOVERNMENT);
  EXPECT_FALSE(w.saved().has_value());
  EXPECT_EQ(w.story().day(), 0);
  EXPECT_EQ(w.story().total_matched(), 0);
}

// The ending of a story whose tenth day has been finished, from the tasks and then the totals.
TEST(StoryMode, EndingsFollowTheTasksThenTheRecord) {
  const State C = State::COMPLETED, F = State::FAILED, N = State::NONE;
  const struct {
    const char* what;
    StorySaveGame save;
    Endings ending;
  } cases[] = {
      {"three tasks done, the ward in ruins", save_of(10, 0, 60, C, C, F, C), Endings::ORDER},
      {"every task done", save_of(10, 10, 50, C, C, C, C), Endings::ORDER},
      {"three done outweigh a pleased Government", save_of(10, 40, 20, C, N, C, C), Endings::ORDER},
      {"two done, 40 matched and 20 missed", save_of(10, 40, 20, C, F, C, N), Endings::GOVERNMENT},
      {"two done, 30 matched and 30 missed", save_of(10, 30, 30, C, C, F, F), Endings::COLLAPSE},
      {"none done, one more matched than missed", save_of(10, 31, 30, F, F, F, F), Endings::GOVERNMENT},
      {"nothing at all", save_of(10, 0, 0), Endings::COLLAPSE},
      {"a day past the last", save_of(14, 50, 3, F, F, F, F), Endings::GOVERNMENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    StoryWorld w(folder);
    w.save(c.save);
    ASSERT_TRUE(w.menu_offers_continue());
    EndingSlideScreen::ending = c.ending == Endings::ORDER ? Endings::COLLAPSE : Endings::ORDER;
    EXPECT_TRUE(w.modes->continue_story());
    w.settle();
    ASSERT_TRUE(w.ending_shown());
    EXPECT_EQ(EndingSlideScreen::ending, c.ending);
    EXPECT_FALSE(w.saved().has_value());
    // The ending's Back leads to a menu that has nothing to continue.
    EXPECT_FALSE(w.menu_offers_continue());
  }
}

// The Order's task is decided by the tag in the day's second match alone: its planted baby
// completes the task and is a wrong match; the couple's own baby is a right match and fails it.
TEST(StoryMode, TheSecondMatchDecidesTheTask) {
  const struct {
    const char* what;
    Pick second;
    State task;
    int correct;
    int wrong;
  } cases[] = {
      {"the planted baby", Pick::PLANTED, State::COMPLETED, 4, 1},
      {"the couple's own baby", Pick::CORRECT, State::FAILED, 5, 0},
      {"another wrong baby", Pick::WRONG, State::FAILED, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    StoryWorld w(folder);
    w.save(save_of(2, 8, 0));
    std::shared_ptr<DayData> day = w.continue_from_menu();
    ASSERT_EQ(w.story().day(), 3);
    for (std::size_t i = 0; i < day->matches.size(); ++i) {
      day->on_choice_made(baby_of(*day->matches[i], i == 1 ? c.second : Pick::CORRECT));
      // Choices in the other matches decide nothing; the one in the second is final.
      EXPECT_EQ(w.story().order_task(0), i == 0 ? State::NONE : c.task) << "after match " << i;
    }
    const auto results = day->on_match_end_callback();
    EXPECT_EQ(results->correct_matches, c.correct);
    EXPECT_EQ(results->false_matches, c.wrong);
    EXPECT_EQ(results->left_matches, 0);
    w.continue_to_next_day();
    ASSERT_TRUE(w.saved().has_value());
    EXPECT_EQ(*w.saved(), save_of(3, 8 + c.correct, c.wrong, c.task));
  }
}

TEST(StoryMode, ATaskLeftUnresolvedFailsOnlyWhenItsDayIsLeft) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  w.save(save_of(4, 20, 2, State::COMPLETED));
  std::shared_ptr<DayData> day = w.continue_from_menu();
  ASSERT_EQ(w.story().day(), 5);
  // One match answered, then the clock runs out before the second is resolved.
  day->on_choice_made(baby_of(*day->matches[0], Pick::CORRECT));
  const auto results = day->on_match_end_callback();
  EXPECT_EQ(results->correct_matches, 1);
  EXPECT_EQ(results->left_matches, 5);
  EXPECT_EQ(w.story().order_task(1), State::NONE);

  w.continue_to_next_day();
  EXPECT_EQ(w.story().day(), 6);
  EXPECT_EQ(w.story().order_task(1), State::FAILED);
  EXPECT_EQ(w.story().total_missed(), 2 + 5);
  // The save was written as the day ended, before the task was given up: it still holds NONE,
  // and a Continue from it fails the task again before day 6 is built.
  ASSERT_TRUE(w.saved().has_value());
  EXPECT_EQ(*w.saved(), save_of(5, 21, 7, State::COMPLETED, State::NONE));
  w.continue_from_menu();
  EXPECT_EQ(w.story().day(), 6);
  EXPECT_EQ(w.story().order_task(1), State::FAILED);
}

// The game closed while day 4's results are on screen: day 4 was never finished.
TEST(StoryMode, ClosingDuringTheResultsKeepsThePreviousDay) {
  testing_support::TempDir folder;
  {
    StoryWorld w(folder);
    w.start_story_from_menu();
    for (int i = 0; i < 3; ++i) w.play_day([](std::size_t) { return Pick::CORRECT; });
    std::shared_ptr<DayData> day4 = w.slot();
    ASSERT_EQ(w.story().day(), 4);
    for (const auto& match : day4->matches) day4->on_choice_made(baby_of(*match, Pick::CORRECT));
    EXPECT_EQ(day4->on_match_end_callback()->day, 4);
  }
  StoryWorld w(folder);
  ASSERT_TRUE(w.saved().has_value());
  EXPECT_EQ(*w.saved(), save_of(3, 13, 0, State::FAILED));
  ASSERT_TRUE(w.menu_offers_continue());
  std::shared_ptr<DayData> again = w.continue_from_menu();
  EXPECT_EQ(w.story().day(), 4);
  EXPECT_EQ(again->on_match_end_callback()->day, 4);
  EXPECT_EQ(w.story().total_matched(), 13);
}

// The Government's second letter judges the first day alone: pleased only by more right choices
// than wrong and unresolved ones.
TEST(StoryMode, TheSecondLetterJudgesTheFirstDay) {
  const struct {
    const char* what;
    std::vector<Pick> choices;  // the rest of the day's matches run out of time
    bool pleased;
  } cases[] = {
      {"three right, one wrong", {Pick::CORRECT, Pick::CORRECT, Pick::WRONG, Pick::CORRECT}, true},
      {"three right, one run out", {Pick::CORRECT, Pick::CORRECT, Pick::CORRECT}, true},
      {"two right, two wrong", {Pick::CORRECT, Pick::WRONG, Pick::CORRECT, Pick::WRONG}, false},
      {"two right, two run out", {Pick::CORRECT, Pick::CORRECT}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    StoryWorld w(folder);
    std::shared_ptr<DayData> day = w.start_story_from_menu();
    for (std::size_t i = 0; i < c.choices.size(); ++i) day->on_choice_made(baby_of(*day->matches[i], c.choices[i]));
    std::shared_ptr<DayData> second = w.continue_to_next_day();
    ASSERT_EQ(w.story().day(), 2);
    ASSERT_NE(second->letter, nullptr);
    EXPECT_EQ(second->letter->positive, c.pleased ? "str_letter_2_positive_positive" : "");
    EXPECT_EQ(second->letter->negative, c.pleased ? "" : "str_letter_2_negative_negative");
  }
}

// Story over a save of day 6: the old save is there until the new story's first day is finished,
// so leaving that day for the menu still offers the old story.
TEST(StoryMode, ANewStoryLeavesTheOldSaveUntilItsFirstDayIsFinished) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  const StorySaveGame old = save_of(6, 25, 9, State::COMPLETED, State::FAILED);
  w.save(old);
  const std::string old_text = w.save_text();
  w.start_story_from_menu();
  EXPECT_EQ(w.story().day(), 1);
  EXPECT_EQ(w.story().total_matched(), 0);
  EXPECT_EQ(w.save_text(), old_text);

  ASSERT_TRUE(w.menu_offers_continue());
  std::shared_ptr<DayData> resumed = w.continue_from_menu();
  EXPECT_EQ(w.story().day(), 7);
  EXPECT_EQ(w.story().total_matched(), 25);
  EXPECT_EQ(w.story().order_task(1), State::FAILED);
  EXPECT_EQ(resumed->matches.size(), 6u);

  // The new story's finished first day replaces the old save.
  w.start_story_from_menu();
  w.play_day([](std::size_t) { return Pick::CORRECT; });
  ASSERT_TRUE(w.saved().has_value());
  EXPECT_EQ(*w.saved(), save_of(1, 4, 0));
}

// Continue rewrites the save before the day with nothing added: a record of another version that
// already holds that progress stays byte for byte; the next finished day is written as this
// game's own version.
TEST(StoryMode, ContinueLeavesASaveOfAnotherVersionAsItIs) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  const std::string text = "tallowmere-story-save\nversion=2\nday=3\ntotal_matched=12\ntotal_missed=1\norder_task_1=1\n";
  w.files.save_text(SaveGameStorage::FILE_NAME, text);
  // Counts of a day left for the menu do not leak into the continued story.
  std::shared_ptr<DayData> abandoned = w.start_story_from_menu();
  abandoned->on_choice_made(baby_of(*abandoned->matches[0], Pick::CORRECT));
  w.continue_from_menu();
  EXPECT_EQ(w.story().day(), 4);
  EXPECT_EQ(w.save_text(), text);
  w.play_day([](std::size_t) { return Pick::CORRECT; });
  ASSERT_TRUE(w.saved().has_value());
  EXPECT_EQ(*w.saved(), save_of(4, 17, 1, State::COMPLETED));
}

// The menu offers Continue exactly when the save file holds a story save record, read again at
// every visit.
TEST(StoryMode, MenuOffersContinueExactlyWhenASaveLoads) {
  const struct {
    const char* what;
    const char* text;  // null: no file
    bool offered;
  } visits[] = {
      {"no file", nullptr, false},
      {"a save of day 3", "tallowmere-story-save\nday=3\n", true},
      {"a file that is not a save", "tallowmere-story-save\nday=-3\n", false},
      {"a save of another version", "tallowmere-story-save\nversion=2\nday=5\n", true},
      {"a save of day 0", "tallowmere-story-save\nday=0\n", true},
      {"the file removed again", nullptr, false},
  };
  testing_support::TempDir folder;
  StoryWorld w(folder);
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.what);
    if (visit.text) {
      w.files.save_text(SaveGameStorage::FILE_NAME, visit.text);
    } else {
      w.files.remove(SaveGameStorage::FILE_NAME);
    }
    EXPECT_EQ(w.menu_offers_continue(), visit.offered);
  }
  // Pressed by the player: the story goes on after the saved day.
  w.files.save_text(SaveGameStorage::FILE_NAME, "tallowmere-story-save\nday=3\n");
  ASSERT_TRUE(w.menu_offers_continue());
  const eng::Rect button = w.menu()->find<game::GameButton>(MenuScreen::CONTINUE_BUTTON)->global_rect();
  w.harness.click(button.pos + button.size * 0.5);
  w.settle();
  EXPECT_EQ(w.story().day(), 4);
}

// A day change that the transition would drop counts nothing: Continue pressed twice adds the day
// once, and a start from the menu while the cover rises changes nothing.
TEST(StoryMode, ADroppedDayChangeCountsNothing) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  std::shared_ptr<DayData> day = w.start_story_from_menu();
  for (const auto& match : day->matches) day->on_choice_made(baby_of(*match, Pick::CORRECT));
  const auto results = day->on_match_end_callback();
  results->on_continue_callback();
  results->on_continue_callback();
  w.settle();
  EXPECT_EQ(w.story().day(), 2);
  EXPECT_EQ(w.story().total_matched(), 4);
  ASSERT_TRUE(w.saved().has_value());
  EXPECT_EQ(w.saved()->day, 1);

  w.start_on(Transitions::MENU_SCREEN);
  w.transitions->change_scene_menu_to_game();
  EXPECT_FALSE(w.modes->start_story());
  EXPECT_FALSE(w.modes->continue_story());
  EXPECT_EQ(w.story().day(), 1);
  EXPECT_EQ(w.story().total_matched(), 4);
  w.settle();
}

// A day left for the menu never happened: its counts and its task's outcome are dropped, so the
// story goes on from the day before, even when the save has vanished meanwhile.
TEST(StoryMode, ADayLeftForTheMenuCountsNothing) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  w.save(save_of(2, 7, 1));
  std::shared_ptr<DayData> day = w.continue_from_menu();
  day->on_choice_made(baby_of(*day->matches[0], Pick::CORRECT));
  day->on_choice_made(baby_of(*day->matches[1], Pick::PLANTED));
  ASSERT_EQ(w.story().order_task(0), State::COMPLETED);
  ASSERT_TRUE(w.menu_offers_continue());
  EXPECT_EQ(w.story().day(), 2);
  EXPECT_EQ(w.story().order_task(0), State::NONE);
  // Gone before the player pressed Continue on that visit.
  w.files.remove(SaveGameStorage::FILE_NAME);
  ASSERT_TRUE(w.modes->continue_story());
  w.settle();
  std::shared_ptr<DayData> again = w.slot();
  EXPECT_EQ(w.story().day(), 3);
  EXPECT_EQ(w.story().order_task(0), State::NONE);
  const auto results = again->on_match_end_callback();
  EXPECT_EQ(results->correct_matches, 0);
  EXPECT_EQ(results->false_matches, 0);
}

}  // namespace
}  // namespace story_test

namespace story_test {
namespace {

// What a day's screen may still do after the day was left for the menu (a sequence of its set-up
// still under way, its results' Continue pressed late) counts for nothing and moves nothing on.
TEST(StoryMode, ADayLeftForTheMenuTakesNoLateCalls) {
  testing_support::TempDir folder;
  StoryWorld w(folder);
  w.save(save_of(2, 7, 1));
  std::shared_ptr<DayData> left = w.continue_from_menu();
  ASSERT_EQ(w.story().day(), 3);
  const std::string saved = w.save_text();
  ASSERT_TRUE(w.menu_offers_continue());

  left->on_choice_made(baby_of(*left->matches[1], Pick::PLANTED));
  const auto late = left->on_match_end_callback();
  late->on_continue_callback();
  w.settle();
  EXPECT_EQ(w.story().day(), 2);
  EXPECT_EQ(w.story().order_task(0), State::NONE);
  EXPECT_EQ(w.save_text(), saved);
  EXPECT_TRUE(w.setups.empty());  // no screen came after the menu

  // The day played again takes its calls as usual; its predecessor's still count nothing.
  std::shared_ptr<DayData> again = w.continue_from_menu();
  ASSERT_EQ(w.story().day(), 3);
  left->on_choice_made(baby_of(*left->matches[0], Pick::CORRECT));
  again->on_choice_made(baby_of(*again->matches[0], Pick::CORRECT));
  const auto results = again->on_match_end_callback();
  EXPECT_EQ(results->correct_matches, 1);
  EXPECT_EQ(results->false_matches, 0);
}

}  // namespace
}  // namespace story_test
