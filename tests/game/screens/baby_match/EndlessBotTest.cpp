#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextureCache.hpp"
#include <SDL.h>

#include "engine/ui/Label.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/PointLight.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/DeskView.hpp"
#include "support/Interruptions.hpp"
#include "support/PlayerBot.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

using match_test::DeskView;
using match_test::PlayerBot;
using match_test::QuietLog;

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
  // Left through the pause card's Back to menu: the same day number comes again.
  bool abandoned = false;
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
      if (interrupt && interrupt(day)) {
        log.abandoned = true;
        return log;
      }
      // The clock may have run out during the pause card's fall.
      if (desk.results_shown() || !desk.tag() || desk.tag()->is_locked) continue;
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
  // Called before each choice; true when it took the player back to the menu.
  std::function<bool(int day)> interrupt;

  eng::BaseButton* endless_button() { return bot.find<eng::BaseButton>("EndlessModeButton"); }
  bool on_menu() { return PlayerBot::pressable(endless_button()) && !desk.transition_running(); }
  void seed(unsigned seed) { _rng.seed(seed); }

 private:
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
  QuietLog quiet;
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
  EXPECT_EQ(quiet.lines, std::vector<std::string>{});
}

// A new couple's portraits and babies slide in within a frame or two; a picture first read from
// disk then shows as a stall. Seconds on the menu read the desk's own pictures ahead, and each
// couple's layers are read between the frames while the couple before it is at the desk: in a day
// drawn frame by frame as the program draws it, the frame that puts a couple on the desk reads no
// picture, and every couple finds its layers read before it is called. The menu does not read
// the layers of every couple there could be.
TEST(EndlessPictures, ANewCoupleFindsItsPicturesReadAhead) {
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
  const int read_on_the_menu = textures.loads();
  // The couple to be called next as the last frame left it, and whether its layers were all in
  // memory then.
  std::shared_ptr<game::BabyMatchData> next;
  bool next_ready = false;
  int couples = 0;
  std::vector<std::string> stalls;
  player.bot.after_each_frame = [&] {
    const std::shared_ptr<game::DayData> day = game::BabyMatchScreen::day_data;
    std::shared_ptr<game::BabyMatchData> front = day && !day->matches.empty() ? day->matches.front() : nullptr;
    if (front != next) {
      if (next) {
        ++couples;
        if (!next_ready) stalls.push_back("couple " + std::to_string(couples) + " was called before its pictures were read");
      }
      next = front;
    }
    next_ready = next != nullptr;
    for (const std::string& picture : next ? game::MatchPictures::of_couple(*next) : std::vector<std::string>()) {
      next_ready = next_ready && textures.holds(picture);
    }
  };
  player.start_endless();
  player.check_results_and_go_on(1, player.play_day(1));
  player.bot.after_each_frame = nullptr;
  // The desk's own and the few of the splash and the menu, not the layers.
  const int desk = static_cast<int>(game::MatchPictures::desk().size());
  EXPECT_GT(desk, 50);
  EXPECT_GE(read_on_the_menu, desk);
  EXPECT_LT(read_on_the_menu, desk + 30);
  EXPECT_GE(couples, 4);
  EXPECT_EQ(stalls, std::vector<std::string>{});
}

// The desk lets the menu's pictures go; Back to menu from the pause reads them again while the
// cover slides, so the frame that puts the menu up reads none from the disk, and the day's letter
// and its sheet were at hand when the player opened it.
TEST(EndlessPictures, BackToMenuFindsTheMenusPicturesReadAgain) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  EndlessBot player(harness, Policy::CORRECT);
  player.bot.play_whole_frames(true);
  const eng::TextureCache& textures = harness.app().graphics().textures();
  // The desk's own are read on the menu, a few a frame: 20 seconds are plenty, however slow the
  // machine.
  ASSERT_TRUE(player.bot.wait_until([&] { return player.on_menu(); }, 20.0));
  player.bot.frames(600);
  player.start_endless();
  ASSERT_TRUE(player.bot.wait_until([&] { return player.desk.on_match_screen() && !player.desk.transition_running(); },
                                    20.0));
  ASSERT_TRUE(game::BabyMatchScreen::day_data && game::BabyMatchScreen::day_data->letter);
  for (const std::string& picture : game::MatchPictures::of_day(*game::BabyMatchScreen::day_data)) {
    EXPECT_TRUE(textures.holds(picture)) << picture << " was not read before the letter could be opened";
  }
  player.desk.read_letter_if_any(1);
  player.bot.key(eng::InputEvent::KEY_ESCAPE);
  auto back = [&] { return player.bot.find<eng::BaseButton>("BackToMenuButton"); };
  ASSERT_TRUE(player.bot.wait_until([&] { return PlayerBot::pressable(back()); }, 10.0));
  player.bot.frames(40);
  // The loads up to the end of the frame before the menu came, and those of the frame it came in.
  int loads_before = textures.loads();
  int read_as_it_came = -1;
  player.bot.after_each_frame = [&] {
    const bool menu = dynamic_cast<game::MenuScreen*>(harness.app().tree().current_screen()) != nullptr;
    if (menu && read_as_it_came < 0) read_as_it_came = textures.loads() - loads_before;
    loads_before = textures.loads();
  };
  player.bot.click(*back());
  ASSERT_TRUE(player.bot.wait_until([&] { return player.on_menu(); }, 20.0));
  player.bot.after_each_frame = nullptr;
  EXPECT_EQ(read_as_it_came, 0);
}

// A player without a pointer: the keyboard alone, or a game controller alone (as SDL reports one),
// through the menu, the letter, a pause, every match and the results.
class HandsOffThePointer {
 public:
  enum class Device { KEYS, PAD };
  HandsOffThePointer(eng::Headless& harness, Device device) : bot(harness), _device(device) {
    // Controller events are read with the window's events, once a frame: whole frames here.
    if (_device == Device::PAD) bot.play_whole_frames(true);
  }

  // Enter / A, Space / X, the arrows / the d-pad (and once the stick), Esc / B.
  void confirm() { _press(eng::InputEvent::KEY_RETURN, SDL_CONTROLLER_BUTTON_A); }
  void bell() { _press(eng::InputEvent::KEY_SPACE, SDL_CONTROLLER_BUTTON_X); }
  void right() { _press(eng::InputEvent::KEY_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }
  void left() { _press(eng::InputEvent::KEY_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT); }
  void up() { _press(eng::InputEvent::KEY_UP, SDL_CONTROLLER_BUTTON_DPAD_UP); }
  void back() { _press(eng::InputEvent::KEY_ESCAPE, SDL_CONTROLLER_BUTTON_B); }
  void stick_right() {
    if (_device == Device::KEYS) return right();
    _axis(30000);
    _axis(0);
  }

  eng::Node* card() { return bot.find("BabyInfoUiObject"); }
  std::vector<game::BabyObject*> babies() {
    std::vector<game::BabyObject*> out;
    for (eng::Node* n : bot.tree().nodes_in_group("baby_tag_drop")) {
      if (auto* b = dynamic_cast<game::BabyObject*>(n); b && PlayerBot::shown(b)) out.push_back(b);
    }
    return out;
  }
  game::BabyTagObject* tag() {
    eng::Node* s = bot.screen();
    if (!s) return nullptr;
    for (const auto& child : s->children()) {
      if (auto* t = dynamic_cast<game::BabyTagObject*>(child.get()); t && !t->is_queued_for_free()) return t;
    }
    return nullptr;
  }
  // The card has slid in to its place on the table.
  bool card_in_place() {
    auto* c = dynamic_cast<eng::Control*>(card());
    eng::Node* marker = bot.find("BabyInfoMarker");
    return c && marker && PlayerBot::shown(c) && std::abs(c->global_rect().pos.x - PlayerBot::centre(*marker).x) < 1.0;
  }
  // The lamp stands lit over the cot of this baby.
  bool lamp_over(int index) {
    auto* lamp = dynamic_cast<eng::PointLight*>(bot.find("BabyLampObject"));
    const std::vector<game::BabyObject*> row = babies();
    if (!lamp || index < 0 || index >= static_cast<int>(row.size()) || !row[index]->tag_marker()) return false;
    const double x = row[static_cast<std::size_t>(index)]->tag_marker()->global_position().x;
    return PlayerBot::shown(lamp) && lamp->energy >= 1.0 && std::abs(lamp->global_position().x - x) < 1.0;
  }
  // The baby whose card is open, by the name the card shows (no two of a match share one).
  int looked_at() {
    const std::vector<game::BabyObject*> row = babies();
    auto* label = card() ? card()->find_deep<eng::Label>("NameLabel") : nullptr;
    if (!label || !PlayerBot::shown(card())) return -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (game::TranslationSingleton::tr(row[i]->baby_data->data->name) == label->text) return static_cast<int>(i);
    }
    return -1;
  }

  PlayerBot bot;

 private:
  void _press(int key, int button) {
    if (_device == Device::KEYS) return bot.key(key);
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.which = 0;
      e.cbutton.button = static_cast<Uint8>(button);
      e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
      bot.frame();
    }
  }
  void _axis(int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 0;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&e);
    bot.frame();
  }
  Device _device;
};

class HandsOffThePointerTest : public ::testing::TestWithParam<HandsOffThePointer::Device> {};

TEST_P(HandsOffThePointerTest, PlaysADay) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  HandsOffThePointer p(harness, GetParam());
  PlayerBot& bot = p.bot;
  // The keys' day in English, the controller's in Russian: both languages' pictures.
  const bool pad = GetParam() == HandsOffThePointer::Device::PAD;
  const std::string device = pad ? "pad_ru" : "keys_en";
  auto on_table = [&] { return dynamic_cast<game::BabyMatchScreen*>(bot.screen()) != nullptr; };
  auto covered = [&] { return PlayerBot::shown(bot.tree().top_layer().find_deep("InputShield")); };
  auto endless = [&] { return bot.find<eng::BaseButton>("EndlessModeButton"); };
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(endless()) && !covered(); }, 20.0));
  game::TranslationSingleton::instance()->set_locale(pad ? "ru" : "en");
  // The focus starts on Endless: one press of Enter (A) starts the shift, and the ring shows.
  p.confirm();
  ASSERT_TRUE(bot.wait_until([&] { return on_table() && !covered(); }, 20.0)) << device;
  // Day one's letter: open it, read, put it back.
  eng::Node* letter = bot.find("LetterUiObject");
  auto* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(envelope); }, 10.0));
  p.confirm();
  auto* close = letter->find_deep<eng::BaseButton>("CloseButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(close); }, 10.0)) << device;
  bot.frames(20);
  bot.shot("hands_off_letter_" + device + ".png");
  p.confirm();
  ASSERT_TRUE(bot.wait_until([&] { return !PlayerBot::shown(letter->find_deep("Blackout")); }, 10.0)) << device;
  bot.frames(10);
  p.bell();
  int matched = 0;
  while (!PlayerBot::shown(bot.find("ResultsUiObject"))) {
    const bool ready = bot.wait_until(
        [&] { return PlayerBot::shown(bot.find("ResultsUiObject")) || (p.tag() && !p.tag()->is_locked); }, 60.0);
    ASSERT_TRUE(ready) << device;
    if (PlayerBot::shown(bot.find("ResultsUiObject"))) break;
    const std::vector<game::BabyObject*> row = p.babies();
    int correct = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i]->baby_data->is_correct) correct = static_cast<int>(i);
    }
    ASSERT_GE(correct, 0);
    ASSERT_TRUE(bot.wait_until([&] { return p.looked_at() >= 0; }, 5.0)) << "the first baby's card opens by itself";
    if (matched == 0) {
      // The hint book lifted to read and laid back: Up (the d-pad's), then Esc (B), which does not
      // pause while the book is up.
      auto* reader = bot.find<game::HintReaderObject>("HintReaderObject");
      ASSERT_NE(reader, nullptr);
      p.up();
      ASSERT_TRUE(bot.wait_until([&] { return reader->is_lifted() && !reader->is_animating(); }, 5.0)) << device;
      bot.frames(5);
      bot.shot("hands_off_reading_" + device + ".png");
      p.back();
      ASSERT_TRUE(bot.wait_until([&] { return !reader->is_open(); }, 5.0)) << device;
      EXPECT_FALSE(bot.tree().paused()) << device;
    }
    if (matched == 1) {
      // A pause on the way, and back to the table.
      p.back();
      ASSERT_TRUE(bot.wait_until([&] { return bot.tree().paused(); }, 5.0)) << device;
      bot.frames(30);
      bot.shot("hands_off_pause_" + device + ".png");
      p.back();
      ASSERT_TRUE(bot.wait_until([&] { return !bot.tree().paused(); }, 5.0)) << device;
    }
    for (int guard = 0; guard < 12 && p.looked_at() != correct; ++guard) {
      const int was = p.looked_at();
      if (was < correct) {
        guard % 2 ? p.right() : p.stick_right();
      } else {
        p.left();
      }
      bot.wait_until([&] { return p.looked_at() != was && p.card_in_place(); }, 3.0);
    }
    ASSERT_EQ(p.looked_at(), correct) << device;
    ASSERT_TRUE(bot.wait_until([&] { return p.card_in_place(); }, 3.0));
    // The lamp follows the choice; it switches on and slides a little slower than the card.
    ASSERT_TRUE(bot.wait_until([&] { return p.lamp_over(correct); }, 3.0)) << device;
    if (matched <= 1) bot.shot("hands_off_looking_" + std::to_string(matched) + "_" + device + ".png");
    p.confirm();
    ASSERT_TRUE(bot.wait_until([&] { return !p.tag(); }, 10.0)) << device << ": Enter pinned no tag";
    ++matched;
  }
  eng::Node* results = bot.find("ResultsUiObject");
  auto* next = results->find_deep<eng::BaseButton>("ContinueButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(next); }, 20.0));
  bot.frames(40);
  EXPECT_EQ(matched, 4) << device;
  eng::Node* finished = bot.screen();
  p.confirm();
  bot.shot("hands_off_results_" + device + ".png");
  EXPECT_TRUE(bot.wait_until([&] { return bot.screen() != finished; }, 10.0)) << device << ": Continue was not pressed";
}

INSTANTIATE_TEST_SUITE_P(Devices, HandsOffThePointerTest,
                         ::testing::Values(HandsOffThePointer::Device::KEYS, HandsOffThePointer::Device::PAD),
                         [](const auto& info) {
                           return std::string(info.param == HandsOffThePointer::Device::KEYS ? "Keys" : "Gamepad");
                         });

// A long run, as a player who leaves the game on for weeks: endless days one after another with
// pauses, language switches, focus losses and the odd Back to menu between the choices. The number
// of days comes from TM_SOAK_DAYS (TM_SOAK_SEED picks other choices and interruptions); without
// it a few days, as a smoke of the same. Memory must not grow with the days: from day 1,000 on,
// resident memory stays within 1 MB (where it is the game's: not under the sanitizers).
TEST(EndlessSoak, DaysFromTheEnvironmentKeepMemoryFlat) {
  const int days = match_test::soak_number("TM_SOAK_DAYS", 3);
  test_support::use_test_assets();
  QuietLog quiet;
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  EndlessBot player(harness, Policy::RANDOM);
  PlayerBot& bot = player.bot;
  // Runs side by side, each with a seed of its own, play different days.
  const unsigned seed = static_cast<unsigned>(match_test::soak_number("TM_SOAK_SEED", 0));
  player.seed(20261230 + seed);
  match_test::Interruptions interruptions(bot, 20261231 + seed);
  player.interrupt = [&](int day) {
    if (!interruptions.roll(day)) return false;
    EXPECT_TRUE(bot.wait_until([&] { return player.on_menu(); }, 20.0)) << "day " << day << ": no menu";
    bot.click(*player.endless_button());
    return true;
  };

  player.start_endless();
  // Every 1,000 days; TM_SOAK_REPORT_EVERY for a closer look.
  const int report_every = match_test::soak_number("TM_SOAK_REPORT_EVERY", 1000);
  long at_thousand = 0;
  for (int day = 1; day <= days && !testing::Test::HasFailure();) {
    const DayLog log = player.play_day(day);
    if (log.abandoned) continue;
    player.check_results_and_go_on(day, log);
    if (day % report_every == 0 || day == days) {
      const long rss = match_test::resident_kb();
      if (day == 1000) at_thousand = rss;
      std::printf("day %d: resident %ld KB, heap in use %ld KB (%s)\n", day, rss, match_test::heap_in_use_kb(),
                  interruptions.counts().c_str());
      std::fflush(stdout);
    }
    ++day;
  }
  if (days >= 2000 && match_test::resident_memory_is_the_games()) {
    EXPECT_LE(match_test::resident_kb() - at_thousand, 1024) << "resident memory grew with the days";
  }
  EXPECT_EQ(quiet.lines, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Policies, EndlessBotTest,
                         ::testing::Values(Case{"AlwaysCorrect", Policy::CORRECT}, Case{"AlwaysWrong", Policy::WRONG},
                                           Case{"Random", Policy::RANDOM}, Case{"Idle", Policy::IDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
