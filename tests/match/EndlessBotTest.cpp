#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "match/DeskView.hpp"
#include "match/PlayerBot.hpp"
#include "platform/TempDir.hpp"
#include "render/TestAssets.hpp"

namespace {

using match_test::DeskView;
using match_test::PlayerBot;

enum class Policy { CORRECT, WRONG, RANDOM, IDLE };

// The endless schedule a fresh run plays: matches and seconds of each day number.
struct DayPlan {
  int matches;
  double seconds;
};
DayPlan plan_of(int day) {
  if (day <= 4) return {4, 60};
  if (day <= 7) return {5, 80};
  if (day <= 10) return {6, 100};
  if (day <= 13) return {7, 120};
  return {8, 140};
}

// What the bot did on one day, to be checked against the results panel.
struct DayLog {
  int correct = 0;
  int wrong = 0;
  int matches_seen = 0;
  double bell_at = -1;
  double results_at = -1;
};

class EndlessBot {
 public:
  EndlessBot(eng::Headless& harness, Policy policy) : bot(harness), _policy(policy) {}

  // Presses Endless on the menu once the splash has led there.
  void start_endless() {
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(endless_button()) && !desk.transition_running(); }, 20.0))
        << "no menu";
    bot.click(*endless_button());
  }

  // Plays one day from the moment its screen comes until the results show; returns its log.
  DayLog play_day(int day) {
    DayLog log;
    EXPECT_TRUE(bot.wait_until([&] { return desk.on_match_screen() && !desk.transition_running(); }, 20.0)) << "day " << day;
    desk.read_letter_if_any(day);
    // The bell: the pointer on odd days, the keyboard on even ones, as players mix them.
    EXPECT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(desk.bell_button()); }, 10.0));
    log.bell_at = bot.now();
    if (day % 2) {
      bot.click(*desk.bell_button());
    } else {
      bot.key(eng::InputEvent::KEY_SPACE);
    }
    while (!desk.results_shown()) {
      const bool ready = bot.wait_until([&] { return desk.results_shown() || (desk.tag() && !desk.tag()->is_locked); }, 200.0);
      EXPECT_TRUE(ready) << "day " << day << " never offered a tag nor its results";
      if (!ready) bot.shot("bot_stuck.png");
      if (!ready || desk.results_shown()) break;
      ++log.matches_seen;
      if (_policy == Policy::IDLE) {
        bot.wait_until([&] { return desk.results_shown(); }, 200.0);
        break;
      }
      game::BabyObject* chosen = choose();
      if (!chosen) break;
      desk.look_at_a_baby();
      const bool correct = chosen->baby_data->is_correct;
      bot.drag(PlayerBot::centre(*desk.tag()), chosen->get_tag_drop_rect().pos + chosen->get_tag_drop_rect().size * 0.5);
      ++(correct ? log.correct : log.wrong);
      // The tag goes onto the baby and away; the next one comes with the next couple.
      EXPECT_TRUE(bot.wait_until([&] { return !desk.tag(); }, 10.0)) << "day " << day << ": the tag stayed after its drop";
    }
    EXPECT_TRUE(bot.wait_until([&] { return desk.results_shown() && desk.continue_pressable(); }, 30.0)) << "day " << day;
    log.results_at = bot.now();
    // A moment to read the counts while the panel settles.
    bot.frames(45);
    return log;
  }

  // Checks the panel against the bot's own choices and the schedule, then presses Continue.
  void check_results_and_go_on(int day, const DayLog& log) {
    const DayPlan plan = plan_of(day);
    desk.expect_results(day, log.correct, log.wrong, plan.matches - log.correct - log.wrong);
    if (_policy == Policy::IDLE) {
      // The clock ran out: the results come a little after the day's time limit.
      EXPECT_GT(log.results_at - log.bell_at, plan.seconds) << "day " << day;
      EXPECT_LT(log.results_at - log.bell_at, plan.seconds + 8.0) << "day " << day;
    } else {
      EXPECT_EQ(log.matches_seen, plan.matches) << "day " << day;
    }
    desk.continue_from_results(day);
  }

  PlayerBot bot;
  DeskView desk{bot};

 private:
  eng::BaseButton* endless_button() { return bot.find<eng::BaseButton>("EndlessModeButton"); }
  game::BabyObject* choose() {
    std::vector<game::BabyObject*> all = desk.babies();
    EXPECT_FALSE(all.empty());
    if (all.empty()) return nullptr;
    std::vector<game::BabyObject*> right, wrong;
    for (auto* b : all) (b->baby_data->is_correct ? right : wrong).push_back(b);
    EXPECT_EQ(right.size(), 1u) << "every match has exactly one baby of the couple";
    switch (_policy) {
      case Policy::CORRECT: return right.empty() ? all.front() : right.front();
      case Policy::WRONG: return wrong.empty() ? all.front() : wrong.front();
      case Policy::RANDOM:
      case Policy::IDLE: break;
    }
    std::uniform_int_distribution<std::size_t> any(0, all.size() - 1);
    return all[any(_rng)];
  }

  Policy _policy;
  // The bot's own dice, apart from the game's.
  std::mt19937 _rng{20261230};
};

struct Case {
  const char* name;
  Policy policy;
};

class EndlessBotTest : public ::testing::TestWithParam<Case> {};

// Thirty endless days from a fresh start, played through pointer and keys alone.
TEST_P(EndlessBotTest, PlaysThirtyDays) {
  test_support::use_test_assets();
  std::vector<std::string> logged;
  eng::DebugLog::set_sink_for_tests(
      [&logged](const std::string& line) {
        // Sounds play on the audio device in real time while the bot plays a thousand times
        // faster, so the channels fill up; a player at the real pace never hears that.
        if (line.find("every channel is busy") == std::string::npos) logged.push_back(line);
      },
      true);
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  EndlessBot player(harness, GetParam().policy);

  const auto started = std::chrono::steady_clock::now();
  player.start_endless();
  constexpr int DAYS = TM_BOT_DAYS;
  for (int day = 1; day <= DAYS && !testing::Test::HasFatalFailure(); ++day) {
    const DayLog log = player.play_day(day);
    player.check_results_and_go_on(day, log);
    if (testing::Test::HasFailure()) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %.0f s of game in %.1f s, %.0fx real time\n", GetParam().name, player.bot.stepped(), wall,
              player.bot.stepped() / wall);
  EXPECT_EQ(logged, std::vector<std::string>{});
  eng::DebugLog::set_sink_for_tests(nullptr, false);
}

// A new couple's portraits and babies slide in within a frame or two; a picture first read from
// disk then shows as a stall. Seconds on the menu read every picture of the desk ahead, so
// that a day, drawn frame by frame as the program draws it, reads none.
TEST(EndlessPictures, ADayReadsNoPictureTheMenuDidNotReadAhead) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  EndlessBot player(harness, Policy::RANDOM);
  player.bot.play_whole_frames(true);
  // Every frame reads at least one picture while any is left: 20 seconds are plenty, however
  // slow the machine.
  player.bot.frames(600);
  const eng::TextureCache& textures = harness.app().graphics().textures();
  const int read_ahead = textures.loads();
  player.start_endless();
  player.check_results_and_go_on(1, player.play_day(1));
  EXPECT_GT(read_ahead, 200);
  EXPECT_EQ(textures.loads(), read_ahead);
}

INSTANTIATE_TEST_SUITE_P(Policies, EndlessBotTest,
                         ::testing::Values(Case{"AlwaysCorrect", Policy::CORRECT}, Case{"AlwaysWrong", Policy::WRONG},
                                           Case{"Random", Policy::RANDOM}, Case{"Idle", Policy::IDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
