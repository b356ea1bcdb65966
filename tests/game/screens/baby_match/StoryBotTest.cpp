// The whole story played from a fresh start, as a player would, through pointer and keys alone:
// once for each ending, and once left on day 4, quit, and continued in a new run of the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/platform/System.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/game_modes/story/StoryModeController.hpp"
#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/DeskView.hpp"
#include "support/Interruptions.hpp"
#include "support/PlayerBot.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

using game::EndingSlideScreen;
using game::MenuScreen;
using game::StoryModeController;
using match_test::DeskView;
using match_test::PlayerBot;
using match_test::QuietLog;
using Endings = StoryModeController::Endings;
using State = game::OrderTaskData::State;

// How the player steers the story.
enum class Steer {
  OBEY_THE_ORDER,        // hands over the planted baby on days 3, 5 and 7, else the right one
  SERVE_THE_GOVERNMENT,  // always the couple's own baby
  FAIL_BOTH,             // always a wrong baby, never the Order's
};

class StoryPlayer {
 public:
  StoryPlayer(eng::Headless& harness, Steer steer) : bot(harness), _steer(steer) {}

  eng::BaseButton* menu_button(const char* name) {
    return dynamic_cast<MenuScreen*>(bot.screen()) ? bot.find<eng::BaseButton>(name) : nullptr;
  }
  bool on_menu() {
    return dynamic_cast<MenuScreen*>(bot.screen()) && PlayerBot::pressable(menu_button(MenuScreen::STORY_MODE_BUTTON)) &&
           !desk.transition_running();
  }
  // Waits for the menu and presses one of its buttons.
  void press_on_menu(const char* name) {
    ASSERT_TRUE(bot.wait_until([&] { return on_menu(); }, 30.0)) << "no menu";
    ASSERT_TRUE(PlayerBot::pressable(menu_button(name))) << name;
    bot.click(*menu_button(name));
  }
  bool menu_offers_continue() {
    EXPECT_TRUE(bot.wait_until([&] { return on_menu(); }, 30.0)) << "no menu";
    return PlayerBot::pressable(menu_button(MenuScreen::CONTINUE_BUTTON));
  }

  // Waits for the day's table and reads its letter (every story day has one).
  void open_day(int day) {
    ASSERT_TRUE(bot.wait_until([&] { return desk.on_match_screen() && !desk.transition_running(); }, 20.0)) << "day " << day;
    ASSERT_TRUE(PlayerBot::shown(bot.find("LetterUiObject"))) << "day " << day << " has no letter";
    desk.read_letter_if_any(day);
  }

  // Plays the day whose table is up to its results, checks them, and presses Continue; or, when
  // `interrupt` took the game to the menu before a choice, stops there with left_the_day set.
  void play_day(int day) {
    left_the_day = false;
    open_day(day);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(desk.bell_button()); }, 10.0)) << "day " << day;
    if (day % 2) {
      bot.click(*desk.bell_button());
    } else {
      bot.key(eng::InputEvent::KEY_SPACE);
    }
    int correct = 0;
    int wrong = 0;
    const std::size_t matches = static_cast<std::size_t>(StoryModeController::plan_of(day).matches);
    for (std::size_t match = 0; match < matches; ++match) {
      ASSERT_TRUE(bot.wait_until([&] { return desk.tag() && !desk.tag()->is_locked; }, 30.0))
          << "day " << day << " match " << match << " never offered its tag";
      if (interrupt && interrupt(day)) {
        left_the_day = true;
        return;
      }
      // The day's clock stands while the pause card is up: the tag is still there to take.
      ASSERT_TRUE(bot.wait_until([&] { return desk.tag() && !desk.tag()->is_locked; }, 10.0))
          << "day " << day << " match " << match << ": no tag after the pause";
      game::BabyObject* chosen = choose(day, match);
      ASSERT_NE(chosen, nullptr) << "day " << day << " match " << match;
      desk.look_at_a_baby();
      ++(chosen->baby_data->is_correct ? correct : wrong);
      desk.give_tag_to(*chosen);
      EXPECT_TRUE(bot.wait_until([&] { return !desk.tag(); }, 10.0)) << "day " << day << ": the tag stayed after its drop";
    }
    ASSERT_TRUE(bot.wait_until([&] { return desk.results_shown() && desk.continue_pressable(); }, 30.0)) << "day " << day;
    bot.frames(45);
    desk.expect_results(day, correct, wrong, 0);
    desk.continue_from_results(day);
  }

  // Leaves the day now on the table through the pause: Esc, then Back to menu.
  void leave_through_the_pause(int day) {
    open_day(day);
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(desk.bell_button()); }, 10.0)) << "day " << day;
    bot.click(*desk.bell_button());
    ASSERT_TRUE(bot.wait_until([&] { return desk.tag() && !desk.tag()->is_locked; }, 30.0));
    // One right choice before leaving, which must count for nothing.
    for (game::BabyObject* baby : desk.babies()) {
      if (baby->baby_data->is_correct) {
        desk.give_tag_to(*baby);
        break;
      }
    }
    bot.frames(20);
    bot.key(eng::InputEvent::KEY_ESCAPE);
    eng::BaseButton* back = nullptr;
    ASSERT_TRUE(bot.wait_until(
        [&] {
          back = bot.find<eng::BaseButton>("BackToMenuButton");
          return PlayerBot::pressable(back);
        },
        5.0));
    // The card slides in after the shade; its buttons take presses once it has come to rest.
    bot.frames(45);
    bot.click(*back);
  }

  // Leaves the day whose table is coming in, before its bell: Esc as soon as the pause can open,
  // then Back to menu.
  void leave_during_the_set_up(int day) {
    ASSERT_TRUE(bot.wait_until([&] { return desk.on_match_screen(); }, 20.0)) << "day " << day;
    eng::BaseButton* back = nullptr;
    ASSERT_TRUE(bot.wait_until(
        [&] {
          back = bot.find<eng::BaseButton>("BackToMenuButton");
          if (PlayerBot::pressable(back)) return true;
          bot.key(eng::InputEvent::KEY_ESCAPE);
          return false;
        },
        10.0))
        << "day " << day << ": no pause";
    EXPECT_EQ(desk.tag(), nullptr) << "day " << day << ": a couple came before the pause";
    bot.frames(45);
    bot.click(*back);
  }

  // Waits for the ending after day 10 and checks it is the one the play earned; saves a picture
  // of it unless shot is empty.
  void expect_ending(Endings expected, const std::string& shot) {
    ASSERT_TRUE(bot.wait_until([&] { return dynamic_cast<EndingSlideScreen*>(bot.screen()) && !desk.transition_running(); }, 20.0))
        << "no ending";
    auto* text = bot.find<eng::Label>(EndingSlideScreen::TEXT_LABEL);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text_key, EndingSlideScreen::page_of(expected).text);
    EXPECT_FALSE(text->shown_text().empty());
    EXPECT_NE(text->shown_text(), text->text_key);
    if (!shot.empty()) bot.shot(shot);
  }
  // Back on the ending screen leads to the menu.
  void back_to_menu() {
    eng::BaseButton* back = bot.find<eng::BaseButton>(EndingSlideScreen::BACK_BUTTON);
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(back); }, 10.0));
    bot.click(*back);
    ASSERT_TRUE(bot.wait_until([&] { return on_menu(); }, 20.0));
  }

  void steer(Steer steer) { _steer = steer; }

  PlayerBot bot;
  DeskView desk{bot};
  // Called before each choice; true when it took the game back to the menu.
  std::function<bool(int day)> interrupt;
  bool left_the_day = false;

 private:
  game::BabyObject* choose(int day, std::size_t match) {
    std::vector<game::BabyObject*> all = desk.babies();
    game::BabyObject* right = nullptr;
    game::BabyObject* planted = nullptr;
    game::BabyObject* wrong = nullptr;
    for (game::BabyObject* baby : all) {
      if (baby->baby_data->is_correct) {
        right = baby;
      } else if (baby->baby_data->order_task == State::COMPLETED) {
        planted = baby;
      } else if (!wrong) {
        wrong = baby;
      }
    }
    // The Order plants its baby in the second match of its days, and nowhere else.
    const bool task_day = day == 3 || day == 5 || day == 7 || day == 9;
    EXPECT_EQ(planted != nullptr, task_day && match == 1) << "day " << day << " match " << match;
    switch (_steer) {
      case Steer::OBEY_THE_ORDER: return planted && day != 9 ? planted : right;
      case Steer::SERVE_THE_GOVERNMENT: return right;
      case Steer::FAIL_BOTH: return wrong;
    }
    return nullptr;
  }

  Steer _steer;
};

bool save_exists(const testing_support::TempDir& folder) {
  return eng::UserFiles(folder.path()).exists(game::SaveGameStorage::FILE_NAME);
}

struct Run {
  const char* name;
  Steer steer;
  Endings ending;
};

// The three ways through the story, each to its own ending.
const Run RUNS[] = {{"ObeyTheOrder", Steer::OBEY_THE_ORDER, Endings::ORDER},
                    {"ServeTheGovernment", Steer::SERVE_THE_GOVERNMENT, Endings::GOVERNMENT},
                    {"FailBoth", Steer::FAIL_BOTH, Endings::COLLAPSE}};

class StoryBotTest : public ::testing::TestWithParam<Run> {};

TEST_P(StoryBotTest, PlaysTheStoryToItsEnding) {
  test_support::use_test_assets();
  QuietLog log;
  testing_support::TempDir folder;
  game::ConfigStorage::use_files(eng::UserFiles(folder.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  StoryPlayer player(harness, GetParam().steer);

  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(player.menu_offers_continue());
  player.press_on_menu(MenuScreen::STORY_MODE_BUTTON);
  for (int day = 1; day <= StoryModeController::LAST_DAY && !testing::Test::HasFailure(); ++day) {
    player.play_day(day);
    // The finished day is saved as the next one comes; after the last, the save is gone.
    EXPECT_EQ(save_exists(folder), day < StoryModeController::LAST_DAY) << "day " << day;
  }
  ASSERT_FALSE(testing::Test::HasFailure());
  player.expect_ending(GetParam().ending, std::string("story_ending_") + GetParam().name + ".png");
  EXPECT_FALSE(save_exists(folder));
  player.back_to_menu();
  EXPECT_FALSE(player.menu_offers_continue());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %.0f s of game in %.1f s\n", GetParam().name, player.bot.stepped(), wall);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Endings, StoryBotTest,
                         ::testing::ValuesIn(RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

// Day 4 left through the pause, the game quit from the menu and started anew: Continue takes the
// story up at day 4 and it is finished from there.
TEST(StoryBotComeBack, LeavesOnDayFourQuitsAndContinuesInANewRun) {
  test_support::use_test_assets();
  QuietLog log;
  testing_support::TempDir folder;
  game::ConfigStorage::use_files(eng::UserFiles(folder.path()));
  {
    eng::Headless harness;
    app::StartUp::run(harness.app());
    StoryPlayer player(harness, Steer::SERVE_THE_GOVERNMENT);
    player.press_on_menu(MenuScreen::STORY_MODE_BUTTON);
    for (int day = 1; day <= 3 && !testing::Test::HasFailure(); ++day) player.play_day(day);
    ASSERT_FALSE(testing::Test::HasFailure());
    player.leave_through_the_pause(4);
    ASSERT_TRUE(player.menu_offers_continue());
    eng::System::reset_quit_for_tests();
    player.press_on_menu(MenuScreen::QUIT_BUTTON);
    EXPECT_TRUE(eng::System::quit_requested());
    eng::System::reset_quit_for_tests();
  }
  const std::string saved = eng::UserFiles(folder.path()).load_text(game::SaveGameStorage::FILE_NAME).value;
  EXPECT_NE(saved.find("\nday=3\n"), std::string::npos) << saved;
  // What a write of the save cut short by a kill leaves beside it goes at the next start.
  const std::string cut_short = "." + std::string(game::SaveGameStorage::FILE_NAME) + ".tmp-Ab12Cd";
  eng::UserFiles(folder.path()).save_text(cut_short, "tallowmere-story-save\nday=");

  eng::Headless harness;
  app::StartUp::run(harness.app());
  EXPECT_FALSE(eng::UserFiles(folder.path()).exists(cut_short));
  StoryPlayer player(harness, Steer::SERVE_THE_GOVERNMENT);
  ASSERT_TRUE(player.menu_offers_continue());
  player.press_on_menu(MenuScreen::CONTINUE_BUTTON);
  for (int day = 4; day <= StoryModeController::LAST_DAY && !testing::Test::HasFailure(); ++day) player.play_day(day);
  ASSERT_FALSE(testing::Test::HasFailure());
  player.expect_ending(Endings::GOVERNMENT, "story_ending_after_coming_back.png");
  EXPECT_FALSE(save_exists(folder));
  player.back_to_menu();
  EXPECT_FALSE(player.menu_offers_continue());
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// A day left through Back to menu while its table is still coming in never happened: the save
// keeps the day before, and Continue plays the day again from its start.
TEST(StoryBotComeBack, ADayLeftDuringItsSetUpDoesNotCount) {
  test_support::use_test_assets();
  QuietLog log;
  testing_support::TempDir folder;
  game::ConfigStorage::use_files(eng::UserFiles(folder.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  StoryPlayer player(harness, Steer::SERVE_THE_GOVERNMENT);
  player.press_on_menu(MenuScreen::STORY_MODE_BUTTON);
  player.play_day(1);
  ASSERT_FALSE(testing::Test::HasFailure());
  const std::string saved = eng::UserFiles(folder.path()).load_text(game::SaveGameStorage::FILE_NAME).value;
  player.leave_during_the_set_up(2);
  ASSERT_TRUE(player.menu_offers_continue());
  // Longer than the day's clock: whatever of the day might still run has had its time.
  player.bot.frames(static_cast<int>(StoryModeController::plan_of(2).time_limit_sec * 1.5 / PlayerBot::DT));
  EXPECT_EQ(eng::UserFiles(folder.path()).load_text(game::SaveGameStorage::FILE_NAME).value, saved);
  player.press_on_menu(MenuScreen::CONTINUE_BUTTON);
  player.play_day(2);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// A long run, as a player who plays the story again and again with the game left on: each
// story to its ending, the three in turn, with pauses, language switches, focus losses and the
// odd Back to menu (then Continue) between the choices. The number of stories comes from
// TM_SOAK_STORIES (TM_SOAK_SEED picks other interruptions); without it one, as a smoke of the
// same. Resident memory is reported every ten stories and, from the tenth on, stays within 1 MB
// (where it is the game's: not under the sanitizers).
TEST(StorySoak, StoriesFromTheEnvironmentKeepMemoryFlat) {
  const int stories = match_test::soak_number("TM_SOAK_STORIES", 1);
  test_support::use_test_assets();
  QuietLog log;
  testing_support::TempDir folder;
  game::ConfigStorage::use_files(eng::UserFiles(folder.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  StoryPlayer player(harness, Steer::SERVE_THE_GOVERNMENT);
  match_test::Interruptions interruptions(player.bot,
                                          20270101 + static_cast<unsigned>(match_test::soak_number("TM_SOAK_SEED", 0)));
  // Day 1 has no save yet to continue from: the story would start over.
  player.interrupt = [&](int day) { return interruptions.roll(day, day > 1); };
  int days = 0;
  long at_tenth = 0;
  for (int story = 1; story <= stories && !testing::Test::HasFailure(); ++story) {
    const ::Run& run = RUNS[story % 3];
    player.steer(run.steer);
    player.press_on_menu(MenuScreen::STORY_MODE_BUTTON);
    for (int day = 1; day <= StoryModeController::LAST_DAY && !testing::Test::HasFailure();) {
      player.play_day(day);
      if (player.left_the_day) {
        // The day left counts for nothing: Continue plays it again from its start.
        ASSERT_TRUE(player.menu_offers_continue()) << "story " << story << " day " << day;
        player.press_on_menu(MenuScreen::CONTINUE_BUTTON);
        continue;
      }
      ++day;
      ++days;
    }
    ASSERT_FALSE(testing::Test::HasFailure()) << "story " << story;
    player.expect_ending(run.ending, story == 1 ? "story_soak_ending.png" : "");
    player.back_to_menu();
    if (story % 10 == 0 || story == stories) {
      const long rss = match_test::resident_kb();
      if (story == 10) at_tenth = rss;
      std::printf("story %d (%d days): resident %ld KB, heap in use %ld KB (%s)\n", story, days, rss,
                  match_test::heap_in_use_kb(), interruptions.counts().c_str());
      std::fflush(stdout);
    }
  }
  if (stories >= 20 && match_test::resident_memory_is_the_games()) {
    EXPECT_LE(match_test::resident_kb() - at_tenth, 1024) << "resident memory grew with the stories";
  }
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

}  // namespace
