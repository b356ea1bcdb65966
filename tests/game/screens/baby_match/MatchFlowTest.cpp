#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "game/screens/baby_match/bell/BellObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "engine/platform/System.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/debug/DebugOptions.hpp"
#include "support/PlayerBot.hpp"
#include "support/ShellWorld.hpp"

namespace {

using game::BabyMatchScreen;
using State = BabyMatchScreen::State;
using match_test::PlayerBot;

// A day of real matches on the real screen, with the day's callbacks noting what reaches them.
class MatchFlowTest : public ::testing::Test {
 protected:
  MatchFlowTest() : world({"SplashScreen", shell_test::Transitions::MENU_SCREEN, "EndingSlideScreen"}), bot(world.harness) {
    // The table's texts in the player's language, as in the game.
    world.tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
  }

  void start_day(int matches, double time_limit = 600.0, bool letter = false) {
    game::BabyMatchDataGenerator generator;
    std::vector<std::shared_ptr<game::BabyMatchData>> list;
    for (int i = 0; i < matches; ++i) list.push_back(generator.generate_baby_match(game::DayData::Difficulty::NOVICE));
    left = matches;
    played = list;
    auto day = std::make_shared<game::DayData>(
        list,
        [this] {
          ++results_asked;
          return std::make_shared<game::DayResultsData>(1, correct, wrong, left, [this] { ++continued; });
        },
        [this](std::shared_ptr<game::BabyData> baby) {
          ++(baby->is_correct ? correct : wrong);
          --left;
        },
        time_limit, letter ? game::LetterData::tutorial_letter() : nullptr, false);
    day->day = 3;
    BabyMatchScreen::day_data = day;
    world.start_on("SplashScreen");
    world.transitions->change_scene_fade_out_fade_in(shell_test::Transitions::BABY_MATCH_SCREEN);
    ASSERT_TRUE(bot.wait_until([&] { return screen() && world.transitions->find_deep("InputShield") &&
                                            !PlayerBot::shown(world.transitions->find_deep("InputShield")); },
                               5.0));
  }
  BabyMatchScreen* screen() { return dynamic_cast<BabyMatchScreen*>(world.tree().current_screen()); }
  game::DayTimeObject* timer() { return screen()->find<game::DayTimeObject>(BabyMatchScreen::DAY_TIMER); }
  eng::BaseButton* bell() { return screen()->find_deep<eng::BaseButton>("BellButton"); }
  bool wait_state(State s, double seconds = 10.0) {
    return bot.wait_until([&] { return screen()->state() == s; }, seconds);
  }
  bool results_shown() { return PlayerBot::shown(screen()->find(BabyMatchScreen::RESULTS)); }
  std::vector<game::BabyObject*> babies() {
    std::vector<game::BabyObject*> out;
    for (eng::Node* n : world.tree().nodes_in_group("baby_tag_drop")) {
      if (auto* b = dynamic_cast<game::BabyObject*>(n)) out.push_back(b);
    }
    return out;
  }
  // The match a figure on the table belongs to.
  std::shared_ptr<game::BabyMatchData> screen_match(const game::BabyObject* figure) {
    for (const auto& match : played) {
      for (const auto& baby : match->babies_data) {
        if (baby == figure->baby_data) return match;
      }
    }
    return nullptr;
  }
  // Drags the tag onto the correct baby.
  void drop_on_correct() {
    game::BabyTagObject* tag = screen()->tag_object();
    ASSERT_NE(tag, nullptr);
    for (game::BabyObject* b : babies()) {
      if (!b->baby_data->is_correct) continue;
      const eng::Rect r = b->get_tag_drop_rect();
      bot.drag(PlayerBot::centre(*tag), r.pos + r.size * 0.5);
      return;
    }
    FAIL() << "no correct baby on the table";
  }
  // The timeout lines printed while `act` runs and the game goes on for `seconds`.
  std::vector<std::string> timeout_lines(const std::function<void()>& act, double seconds) {
    testing::internal::CaptureStdout();
    act();
    bot.wait_until([&] { return results_shown(); }, seconds);
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
      if (line.rfind("_ran_out_of_time", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  shell_test::ShellWorld world;
  PlayerBot bot;
  int correct = 0, wrong = 0, left = 0, results_asked = 0, continued = 0;
  std::vector<std::shared_ptr<game::BabyMatchData>> played;
};

const std::string LINE_ANIMATION = "_ran_out_of_time; state=ANIMATION, _pending_ran_out_of_time=false";
const std::string LINE_WAITING_PENDING = "_ran_out_of_time; state=WAITING, _pending_ran_out_of_time=true";

// A timeout that arrives during a choice's animation lets the choice count and is taken up once
// the table is clear; one in the middle of the hold, the removal or the clearing alike.
TEST_F(MatchFlowTest, TimeoutDuringAChoiceIsTakenUpWhenTheTableIsClear) {
  struct Moment {
    const char* name;
    double after_drop;
  } moments[] = {{"tag removal", 0.1}, {"the hold", 1.0}, {"the clearing", 2.2}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    correct = wrong = results_asked = 0;
    start_day(3);
    bot.click(*bell());
    ASSERT_TRUE(wait_state(State::MATCHING));
    drop_on_correct();
    ASSERT_EQ(screen()->state(), State::ANIMATION);
    bot.wait_until([] { return false; }, m.after_drop);
    const auto lines = timeout_lines([&] { timer()->run_out_of_time.emit(); }, 10.0);
    EXPECT_EQ(lines, (std::vector<std::string>{LINE_ANIMATION, LINE_WAITING_PENDING}));
    EXPECT_TRUE(results_shown());
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(results_asked, 1);
  }
}

// A timeout while a match is set up: the set-up finishes, then the table clears and the results
// show, the match unresolved.
TEST_F(MatchFlowTest, TimeoutDuringSetUpFinishesItThenEnds) {
  start_day(2);
  bot.click(*bell());
  ASSERT_EQ(screen()->state(), State::ANIMATION);
  const auto lines = timeout_lines([&] { timer()->run_out_of_time.emit(); }, 15.0);
  EXPECT_EQ(lines, (std::vector<std::string>{LINE_ANIMATION,
                                              "_ran_out_of_time; state=MATCHING, _pending_ran_out_of_time=true"}));
  EXPECT_TRUE(results_shown());
  EXPECT_EQ(correct + wrong, 0);
  EXPECT_EQ(left, 2);
}

// A timeout while the player looks at the babies, or before the first strike: the table clears
// and the results show; no later drop or strike counts.
TEST_F(MatchFlowTest, TimeoutWhileMatchingOrWaitingEndsTheDay) {
  start_day(2);
  auto lines = timeout_lines([&] { timer()->run_out_of_time.emit(); }, 10.0);
  EXPECT_EQ(lines, (std::vector<std::string>{"_ran_out_of_time; state=WAITING, _pending_ran_out_of_time=false"}));
  EXPECT_TRUE(results_shown());
  EXPECT_EQ(screen()->state(), State::FINISHED);
  bot.click(*bell());
  bot.frames(30);
  EXPECT_EQ(screen()->tag_object(), nullptr);

  start_day(2);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  game::BabyTagObject* tag = screen()->tag_object();
  lines = timeout_lines([&] { timer()->run_out_of_time.emit(); }, 10.0);
  EXPECT_EQ(lines, (std::vector<std::string>{"_ran_out_of_time; state=MATCHING, _pending_ran_out_of_time=false"}));
  EXPECT_TRUE(results_shown());
  // The tag stays where it was; dropped now, it finds no baby and nothing counts.
  ASSERT_EQ(screen()->tag_object(), tag);
  bot.drag(PlayerBot::centre(*tag), {640, 600});
  bot.frames(60);
  EXPECT_EQ(correct + wrong, 0);
  EXPECT_EQ(results_asked, 2);
}

// The last drop of the day switches the timer off: no timeout can follow the day's last choice,
// and the results come without a bell strike.
TEST_F(MatchFlowTest, LastDropStopsTheClockAndLeadsToTheResults) {
  start_day(1, 8.0);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  drop_on_correct();
  testing::internal::CaptureStdout();
  bot.wait_until([&] { return results_shown(); }, 20.0);
  bot.frames(300);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("_ran_out_of_time"), std::string::npos);
  EXPECT_TRUE(results_shown());
  EXPECT_EQ(correct, 1);
  EXPECT_EQ(results_asked, 1);
}

// Every couple of the day is dressed before it is called, and the desk shows it in those looks:
// the pictures read ahead for it are then the ones it shows.
TEST_F(MatchFlowTest, ACoupleComesInTheLooksItWasDressedInBeforeItsCall) {
  start_day(2);
  for (const auto& couple : played) ASSERT_TRUE(couple->looks);
  bot.click(*bell());
  for (std::size_t call = 0; call < played.size(); ++call) {
    // The next couple comes by itself once the tag is given.
    if (call > 0) drop_on_correct();
    const auto& cots = played[call]->babies_data;
    ASSERT_TRUE(bot.wait_until([&] {
      const std::vector<game::BabyObject*> on_table = babies();
      return screen()->state() == State::MATCHING && !on_table.empty() &&
             std::all_of(on_table.begin(), on_table.end(), [&](const game::BabyObject* figure) {
               return std::find(cots.begin(), cots.end(), figure->baby_data) != cots.end();
             });
    }, 20.0));
    const game::CoupleLookData& looks = *played[call]->looks;
    for (const auto& [name, look] : {std::make_pair(game::ParentObject::MOTHER_PORTRAIT, &looks.mother),
                                     std::make_pair(game::ParentObject::FATHER_PORTRAIT, &looks.father)}) {
      const auto* portrait = screen()->find_deep<game::ParentPortraitObject>(name);
      ASSERT_NE(portrait, nullptr) << name;
      EXPECT_EQ(game::ParentPortraitObject::worn_pictures(portrait->look()),
                game::ParentPortraitObject::worn_pictures(*look))
          << name;
    }
    for (game::BabyObject* figure : babies()) {
      const auto cot = static_cast<std::size_t>(std::find(cots.begin(), cots.end(), figure->baby_data) - cots.begin());
      ASSERT_LT(cot, looks.babies.size());
      EXPECT_EQ(figure->look().body, looks.babies[cot].body);
      EXPECT_EQ(figure->look().mouth, looks.babies[cot].mouth);
      EXPECT_EQ(figure->look().hair, looks.babies[cot].hair);
    }
  }
}

// After a wrong choice, while the verdict holds, the couple's own cot is marked and the chosen
// baby's card says why it is not theirs; a right choice marks nothing.
TEST_F(MatchFlowTest, AWrongChoiceShowsTheirBabyAndWhyNot) {
  start_day(2);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  drop_on_correct();
  bot.frames(40);
  for (game::BabyObject* b : babies()) EXPECT_FALSE(b->correct_mark_shown());
  auto* card = screen()->find<game::BabyInfoUiObject>(BabyMatchScreen::BABY_INFO);
  EXPECT_FALSE(card->reasons_shown());
  ASSERT_TRUE(wait_state(State::MATCHING));
  // The player looks at the correct baby, then drops the tag on another without looking at it.
  game::BabyObject* wrong_one = nullptr;
  for (game::BabyObject* b : babies()) {
    if (b->baby_data->is_correct) bot.click(*b->texture_button());
    if (!b->baby_data->is_correct) wrong_one = b;
  }
  ASSERT_NE(wrong_one, nullptr);
  bot.frames(20);
  bot.drag(PlayerBot::centre(*screen()->tag_object()),
           wrong_one->get_tag_drop_rect().pos + wrong_one->get_tag_drop_rect().size * 0.5);
  ASSERT_TRUE(bot.wait_until([&] { return card->reasons_shown(); }, 5.0));
  EXPECT_EQ(card->data, wrong_one->baby_data->data) << "the card turns to the chosen baby";
  int marked = 0;
  for (game::BabyObject* b : babies()) {
    if (b->correct_mark_shown()) {
      ++marked;
      EXPECT_TRUE(b->baby_data->is_correct);
    }
  }
  EXPECT_EQ(marked, 1);
  auto* reasons = card->find_deep<eng::Label>(game::BabyInfoUiObject::REASONS_LABEL);
  ASSERT_NE(reasons, nullptr);
  // One line for each rule the chosen baby breaks, as many as the card has room for.
  const std::size_t broken = game::BabyRuleChecker().broken_rules(*screen_match(wrong_one), *wrong_one->baby_data).size();
  ASSERT_GT(broken, 0u);
  std::size_t lines = 0;
  for (std::size_t at = reasons->text.find("✗"); at != std::string::npos; at = reasons->text.find("✗", at + 1)) ++lines;
  EXPECT_EQ(lines, std::min(broken, game::BabyInfoUiObject::REASONS_MAX)) << reasons->text;
  // The day's results carry the match for the review, with both babies as they looked.
  // The figure goes with its match; its record is what the review must hold.
  const auto chosen = wrong_one->baby_data;
  ASSERT_TRUE(bot.wait_until([&] { return results_shown(); }, 15.0));
  auto* panel = screen()->find<game::ResultsUiObject>(BabyMatchScreen::RESULTS);
  ASSERT_NE(panel->data(), nullptr);
  ASSERT_EQ(panel->data()->review.size(), 1u);
  const game::MatchReviewData& review = panel->data()->review.front();
  EXPECT_EQ(review.chosen, chosen);
  EXPECT_TRUE(review.correct && review.correct->is_correct);
  EXPECT_FALSE(review.chosen_look.body.empty());
  EXPECT_FALSE(review.correct_look.hair.empty());
}

// The day sheet on the wall names the day and counts the couples still to be seen, the one at the
// desk among them until its tag is given.
TEST_F(MatchFlowTest, TheDaySheetCountsTheCouplesLeft) {
  start_day(2);
  auto* board = screen()->find(BabyMatchScreen::DAY_BOARD);
  ASSERT_NE(board, nullptr);
  auto text = [board](const char* name) { return board->find_deep<eng::Label>(name)->text; };
  EXPECT_EQ(text("DayLabel"), "Day 3");
  EXPECT_EQ(text("CouplesLabel"), "2 couples left");
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  EXPECT_EQ(text("CouplesLabel"), "2 couples left");
  drop_on_correct();
  ASSERT_TRUE(bot.wait_until([&] { return text("CouplesLabel") == "1 couple left"; }, 5.0));
  game::TranslationSingleton::instance()->set_locale("ru");
  EXPECT_EQ(text("DayLabel"), "День 3");
  EXPECT_EQ(text("CouplesLabel"), "Осталось пар: 1");
  game::TranslationSingleton::instance()->set_locale("en");
}

// Keys as a desk player uses them: the arrows look along the cots (the card follows, stopping at
// either end), Tab, Page Up and the number keys turn the rule book, Enter pins the tag on the baby
// looked at.
TEST_F(MatchFlowTest, KeysLookAlongTheCotsTurnTheBookAndPinTheTag) {
  using Key = eng::InputEvent;
  using Page = game::MatchHintsObject::HintType;
  start_day(1);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  auto* card = screen()->find<game::BabyInfoUiObject>(BabyMatchScreen::BABY_INFO);
  auto* book = screen()->find<game::MatchHintsObject>(BabyMatchScreen::MATCH_HINTS);
  const std::vector<game::BabyObject*> row = babies();
  ASSERT_EQ(row.size(), 3u);
  auto settle = [&] { bot.wait_until([&] { return !book->is_turning_pages(); }, 3.0); bot.frames(30); };
  const struct {
    int key;
    int looked_at;
  } looks[] = {{Key::KEY_RIGHT, 1}, {Key::KEY_RIGHT, 2}, {Key::KEY_RIGHT, 2}, {Key::KEY_LEFT, 1}};
  for (const auto& step : looks) {
    bot.key(step.key);
    settle();
    EXPECT_EQ(card->data, row[static_cast<std::size_t>(step.looked_at)]->baby_data->data) << step.looked_at;
  }
  // A novice day shows two pages of the book: eyes and hair, then skin, length and weight.
  const struct {
    int key;
    Page page;
  } turns[] = {{Key::KEY_TAB, Page::BODY}, {Key::KEY_TAB, Page::FACE}, {Key::KEY_PAGE_UP, Page::BODY},
               {'1', Page::FACE},           {'2', Page::BODY},          {'9', Page::BODY}};
  for (const auto& step : turns) {
    bot.key(step.key);
    settle();
    EXPECT_EQ(book->current_page(), step.page) << step.key;
  }
  bot.key(Key::KEY_RETURN);
  ASSERT_TRUE(bot.wait_until([&] { return correct + wrong == 1; }, 5.0));
  EXPECT_TRUE(row[1]->texture_rect_tag()->visible) << "the tag is worn by the baby looked at";
}

// The open card of the hint book lifts into a large view for reading and lies back where it lay,
// by the pointer, the keys or a gamepad's keys, every way of lifting with every way of laying it
// back. The day goes on beneath: the clock runs, nothing pauses, and the keys that would choose a
// baby or pin the tag turn the book's pages or do nothing while it is up.
TEST_F(MatchFlowTest, TheOpenCardLiftsForReadingAndLiesBack) {
  using Key = eng::InputEvent;
  start_day(1);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  auto* book = screen()->find<game::MatchHintsObject>(BabyMatchScreen::MATCH_HINTS);
  auto* reader = screen()->find<game::HintReaderObject>(BabyMatchScreen::HINT_READER);
  ASSERT_TRUE(book && reader && book->read_button());
  const eng::Vec2 rest = book->position;
  const eng::Vec2 rest_scale = book->scale;
  const int rest_z = book->z_index;
  auto card = [&] { return book->page(book->current_page())->global_rect(); };
  const eng::Rect on_table = card();
  auto press_card = [&] { bot.click(PlayerBot::centre(*book->read_button())); };
  auto up = [&] { return reader->is_lifted() && book->scale.x == game::HintReaderObject::READING_SCALE; };
  auto down = [&] { return !reader->is_open() && !PlayerBot::shown(reader); };
  const struct {
    const char* name;
    std::function<void()> lift, put_back;
  } ways[] = {
      {"card, card", press_card, press_card},
      {"card, shade", press_card, [&] { bot.click({1200, 700}); }},
      {"Up, Enter", [&] { bot.key(Key::KEY_UP); }, [&] { bot.key(Key::KEY_RETURN); }},
      {"Up, Esc", [&] { bot.key(Key::KEY_UP); }, [&] { bot.key(Key::KEY_ESCAPE); }},
      {"card, Down", press_card, [&] { bot.key(Key::KEY_DOWN); }},
  };
  for (const auto& way : ways) {
    const double clock = timer()->sec_passed();
    way.lift();
    ASSERT_TRUE(bot.wait_until(up, 3.0)) << way.name;
    bot.frames(5);
    const eng::Rect lifted = card();
    EXPECT_NEAR(lifted.size.x, on_table.size.x * game::HintReaderObject::READING_SCALE / rest_scale.x, 1.0) << way.name;
    EXPECT_TRUE(lifted.pos.x >= 0 && lifted.pos.y >= 0 && lifted.pos.x + lifted.size.x <= 1280 &&
                lifted.pos.y + lifted.size.y <= 720)
        << way.name << ": the lifted card leaves the screen";
    EXPECT_GT(book->z_index, reader->z_index) << way.name << ": the card lies above the shade";
    // Keys of the table: a right turns a page, Enter is the card's own.
    const auto page = book->current_page();
    const auto looked_at = screen()->find<game::BabyInfoUiObject>(BabyMatchScreen::BABY_INFO)->data;
    bot.key(Key::KEY_RIGHT);
    bot.wait_until([&] { return !book->is_turning_pages(); }, 3.0);
    EXPECT_NE(book->current_page(), page) << way.name << ": Right turns the page while the card is up";
    EXPECT_EQ(screen()->find<game::BabyInfoUiObject>(BabyMatchScreen::BABY_INFO)->data, looked_at) << way.name;
    EXPECT_FALSE(world.tree().paused()) << way.name;
    way.put_back();
    ASSERT_TRUE(bot.wait_until(down, 3.0)) << way.name;
    EXPECT_FALSE(world.tree().paused()) << way.name << ": laying the card back opened the pause";
    EXPECT_EQ(book->position, rest) << way.name;
    EXPECT_EQ(book->scale, rest_scale) << way.name;
    EXPECT_EQ(book->z_index, rest_z) << way.name;
    EXPECT_GT(timer()->sec_passed(), clock + 0.5) << way.name << ": the clock stood still";
    EXPECT_EQ(correct + wrong, 0) << way.name << ": a key meant for the card pinned the tag";
  }
  // The keys' ring shows on the lifted card; Esc on the table pauses again once it lies back.
  bot.key(Key::KEY_UP);
  ASSERT_TRUE(bot.wait_until(up, 3.0));
  bot.frames(2);
  auto* ring = reader->find_deep<eng::KeyFocus>("KeyFocus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->ring_shown());
  ASSERT_NE(ring->focused(), nullptr);
  const eng::Rect framed = ring->focused()->global_rect();
  const eng::Rect lifted = card();
  EXPECT_TRUE(framed.pos.x <= lifted.pos.x && framed.pos.y <= lifted.pos.y && framed.end().x >= lifted.end().x &&
              framed.end().y >= lifted.end().y)
      << "the ring frames the lifted card";
  bot.key(Key::KEY_ESCAPE);
  ASSERT_TRUE(bot.wait_until(down, 3.0));
  bot.key(Key::KEY_ESCAPE);
  EXPECT_TRUE(bot.wait_until([&] { return world.tree().paused(); }, 3.0));
}

// The day ends while the card is up: the book lies back before the results come over the table.
TEST_F(MatchFlowTest, TheLiftedCardLiesBackWhenTheDayEnds) {
  start_day(2, 4.0);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  auto* book = screen()->find<game::MatchHintsObject>(BabyMatchScreen::MATCH_HINTS);
  auto* reader = screen()->find<game::HintReaderObject>(BabyMatchScreen::HINT_READER);
  const eng::Vec2 rest = book->position;
  bot.key(eng::InputEvent::KEY_UP);
  ASSERT_TRUE(bot.wait_until([&] { return reader->is_lifted(); }, 3.0));
  ASSERT_TRUE(bot.wait_until([&] { return results_shown(); }, 15.0));
  EXPECT_TRUE(bot.wait_until([&] { return !reader->is_open(); }, 3.0));
  EXPECT_EQ(book->position, rest);
  // Nothing lifts it over the results.
  bot.click(PlayerBot::centre(*book->read_button()));
  bot.key(eng::InputEvent::KEY_UP);
  bot.frames(20);
  EXPECT_FALSE(reader->is_open());
}

// Two babies sit in the middle two of four places; four share the whole row.
TEST_F(MatchFlowTest, FewBabiesSitInTheMiddleOfTheRow) {
  // Novice matches have two babies... the generator decides; look at what came and check the places.
  start_day(1);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  const auto figures = babies();
  ASSERT_FALSE(figures.empty());
  const std::size_t n = figures.size();
  const std::size_t places = n <= BabyMatchScreen::SPACED_BABIES_MAX ? n + 2 : n;
  const double share = 1280.0 / double(places);
  const std::size_t first_place = n <= BabyMatchScreen::SPACED_BABIES_MAX ? 1 : 0;
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(figures[i]->global_rect().pos.x, share * double(first_place + i), 1.0) << i;
  }
}

// Continue runs the continue callback once, however often it is pressed during the fade.
TEST_F(MatchFlowTest, ContinueLeadsOnOnce) {
  start_day(1);
  timer()->run_out_of_time.emit();
  ASSERT_TRUE(bot.wait_until([&] { return results_shown(); }, 10.0));
  eng::BaseButton* button = screen()->find_deep<eng::BaseButton>("ContinueButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(button); }, 5.0));
  for (int i = 0; i < 4; ++i) {
    bot.click(*button);
    bot.key(eng::InputEvent::KEY_RETURN);
    bot.frames(15);
  }
  EXPECT_EQ(continued, 1);
}

// Every phase of a day as the player sees it, in both languages where there are words.
TEST_F(MatchFlowTest, PicturesOfEveryPhase) {
  for (const char* locale : {"en", "ru"}) {
    game::TranslationSingleton::instance()->set_locale(locale);
    const std::string l = locale;
    correct = wrong = 0;
    start_day(3, 600.0, true);
    eng::Node* letter = screen()->find(BabyMatchScreen::LETTER);
    auto* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(envelope); }, 10.0));
    bot.shot("letter_landed_" + l + ".png");
    bot.click(*envelope);
    auto* close = letter->find_deep<eng::BaseButton>("CloseButton");
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(close); }, 10.0));
    bot.frames(20);
    bot.shot("letter_open_" + l + ".png");
    bot.click(*close);
    ASSERT_TRUE(bot.wait_until([&] { return !PlayerBot::shown(letter->find_deep("Blackout")); }, 10.0));
    bot.click(*bell());
    bot.frames(20);
    bot.shot("match_arriving_" + l + ".png");
    ASSERT_TRUE(wait_state(State::MATCHING));
    bot.frames(30);
    bot.shot("match_set_" + l + ".png");
    // Mid-drag: pressed and carried half-way to the correct baby.
    game::BabyTagObject* tag = screen()->tag_object();
    game::BabyObject* target = nullptr;
    for (auto* b : babies()) {
      if (b->baby_data->is_correct) target = b;
    }
    ASSERT_TRUE(tag && target);
    const eng::Vec2 from = PlayerBot::centre(*tag);
    const eng::Vec2 to = target->get_tag_drop_rect().pos + target->get_tag_drop_rect().size * 0.5;
    bot.move(from);
    bot.press(from);
    bot.move((from + to) * 0.5);
    bot.frames(3);
    bot.shot("tag_mid_drag_" + l + ".png");
    bot.move(to);
    bot.release(to);
    // The tag is worn first; then the lamp rises to its glow.
    auto* lamps = screen()->find_deep<game::CorrectIndicatorObject>("CorrectIndicatorObject");
    ASSERT_NE(lamps, nullptr);
    const auto glowing = [&](bool green) {
      return lamps->energy(green) >= game::CorrectIndicatorObject::ENERGY_DEFAULT * 0.99;
    };
    ASSERT_TRUE(bot.wait_until([&] { return glowing(true); }, 5.0));
    bot.shot("verdict_green_" + l + ".png");
    // The next couple comes by itself; a wrong baby this time.
    ASSERT_TRUE(wait_state(State::MATCHING));
    game::BabyObject* wrong_one = nullptr;
    for (auto* b : babies()) {
      if (!b->baby_data->is_correct) wrong_one = b;
    }
    ASSERT_NE(wrong_one, nullptr);
    bot.drag(PlayerBot::centre(*screen()->tag_object()),
             wrong_one->get_tag_drop_rect().pos + wrong_one->get_tag_drop_rect().size * 0.5);
    ASSERT_TRUE(bot.wait_until([&] { return glowing(false); }, 5.0));
    bot.shot("verdict_red_" + l + ".png");
    auto* card = screen()->find<game::BabyInfoUiObject>(BabyMatchScreen::BABY_INFO);
    ASSERT_TRUE(bot.wait_until([&] { return card->reasons_shown(); }, 5.0));
    bot.frames(25);
    bot.shot("mistake_taught_" + l + ".png");
    ASSERT_TRUE(wait_state(State::MATCHING));
    timer()->run_out_of_time.emit();
    bot.frames(10);
    bot.shot("timeout_" + l + ".png");
    ASSERT_TRUE(bot.wait_until([&] { return results_shown(); }, 10.0));
    bot.frames(45);
    bot.shot("results_" + l + ".png");
  }
}

// Keys as desk players expect: Space strikes the bell only while it would start something, and the
// debug build marks the correct cot for testers (and only there).
TEST_F(MatchFlowTest, KeysStrikeTheBellAndTheDebugBuildMarksTheCorrectCot) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug build" : "player build");
    eng::System::set_feature_for_tests("debug", debug);
    // The tester's switch on the debug panel; a player build ignores it.
    game::DebugOptions::show_correct_baby = true;
    start_day(2);
    bot.key(eng::InputEvent::KEY_SPACE);
    ASSERT_TRUE(wait_state(State::MATCHING));
    // During a match the key rings nothing and starts nothing.
    game::BabyTagObject* tag = screen()->tag_object();
    bot.key(eng::InputEvent::KEY_SPACE);
    bot.frames(30);
    EXPECT_EQ(screen()->tag_object(), tag);
    EXPECT_EQ(screen()->state(), State::MATCHING);
    int marked = 0;
    for (game::BabyObject* b : babies()) {
      if (b->find_deep("DebugCorrectMark")) {
        ++marked;
        EXPECT_TRUE(b->baby_data->is_correct);
      }
    }
    EXPECT_EQ(marked, debug ? 1 : 0);
  }
  eng::System::set_feature_for_tests("debug", std::nullopt);
  game::DebugOptions::show_correct_baby = false;
}

// Back to menu in the pause: the day ends before the pause lifts, so nothing of the match goes on
// under the cover (here the clock would have run out meanwhile), and the cover comes after.
TEST_F(MatchFlowTest, BackToMenuEndsTheDayBeforeThePauseLifts) {
  start_day(2, 3.0);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  game::BabyTagObject* tag = screen()->tag_object();
  auto* gear = screen()->find<game::SettingsButtonObject>(BabyMatchScreen::SETTINGS_BUTTON);
  bot.click(*gear->picture_button());
  bot.frames(15);
  bot.shot("pause_half_open.png");
  eng::Node* overlay = screen()->find(BabyMatchScreen::SETTINGS_OVERLAY);
  auto* back = overlay->find_deep<eng::BaseButton>("BackToMenuButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(back) && world.tree().paused(); }, 5.0));
  bot.frames(30);
  bot.shot("pause_open.png");
  testing::internal::CaptureStdout();
  world.setups.clear();
  bot.click(*back);
  EXPECT_EQ(screen()->state(), State::FINISHED);
  EXPECT_TRUE(tag->is_locked);
  bot.frames(150);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("_ran_out_of_time"), std::string::npos);
  EXPECT_EQ(correct + wrong, 0);
  EXPECT_EQ(results_asked, 0);
  ASSERT_FALSE(world.setups.empty());
  EXPECT_EQ(world.setups.front().kind, shell_test::Transitions::MENU_SCREEN);
}

}  // namespace

namespace {

// Back to menu while a match is still being set up, a timeout pending or not: the set-up does
// not go on when the pause lifts (the tag stays locked, the day stays over), and the pending
// timeout neither prints its line nor builds results for the day left.
TEST_F(MatchFlowTest, BackToMenuDuringTheSetUpStopsEverythingOfTheDay) {
  const struct {
    const char* moment;
    double after_bell;
    bool timeout_pending;
  } cases[] = {
      {"the tag appearing", 0.1, false},
      {"the tag appearing, out of time", 0.1, true},
      {"the babies rising", 0.9, false},
      {"the babies rising, out of time", 0.9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    correct = wrong = results_asked = 0;
    start_day(2);
    bot.click(*bell());
    bot.wait_until([] { return false; }, c.after_bell);
    ASSERT_EQ(screen()->state(), State::ANIMATION);
    if (c.timeout_pending) {
      timer()->run_out_of_time.emit();
      ASSERT_TRUE(screen()->pending_ran_out_of_time());
    }
    auto* gear = screen()->find<game::SettingsButtonObject>(BabyMatchScreen::SETTINGS_BUTTON);
    bot.click(*gear->picture_button());
    auto* back = screen()->find(BabyMatchScreen::SETTINGS_OVERLAY)->find_deep<eng::BaseButton>("BackToMenuButton");
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(back) && world.tree().paused(); }, 5.0));
    // The card has come in.
    bot.frames(30);
    testing::internal::CaptureStdout();
    world.setups.clear();
    bot.click(*back);
    BabyMatchScreen* day = screen();
    // Until the menu takes its place, the screen stays as Back to menu left it.
    for (int i = 0; i < 150 && screen() == day; ++i) {
      EXPECT_EQ(day->state(), State::FINISHED);
      if (game::BabyTagObject* tag = day->tag_object()) {
        EXPECT_TRUE(tag->is_locked);
      }
      bot.frame();
    }
    bot.wait_until([&] { return !world.setups.empty(); }, 5.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("_ran_out_of_time"), std::string::npos);
    EXPECT_EQ(results_asked, 0);
    EXPECT_EQ(correct + wrong, 0);
    ASSERT_FALSE(world.setups.empty());
    EXPECT_EQ(world.setups.front().kind, shell_test::Transitions::MENU_SCREEN);
    bot.wait_until([&] { return !world.transitions->is_transition_running(); }, 10.0);
  }
}

// On the day's results Esc opens the pause: Continue brings the results back as they were,
// Back to menu leaves without starting another day.
TEST_F(MatchFlowTest, EscOnTheResultsOpensThePauseWithBackToMenu) {
  start_day(2);
  timeout_lines([&] { timer()->run_out_of_time.emit(); }, 10.0);
  ASSERT_TRUE(results_shown());
  bot.frames(45);
  auto* overlay = screen()->find(BabyMatchScreen::SETTINGS_OVERLAY);
  auto* back = overlay->find_deep<eng::BaseButton>("BackToMenuButton");
  auto* resume = overlay->find_deep<eng::BaseButton>("ContinueButton");
  ASSERT_TRUE(back && resume);
  bot.key(eng::InputEvent::KEY_ESCAPE);
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(back) && world.tree().paused(); }, 5.0));
  bot.frames(30);
  bot.shot("results_paused.png");
  bot.click(*resume);
  ASSERT_TRUE(bot.wait_until([&] { return !world.tree().paused() && !PlayerBot::shown(overlay); }, 5.0));
  EXPECT_TRUE(results_shown());
  EXPECT_EQ(continued, 0);

  bot.key(eng::InputEvent::KEY_ESCAPE);
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(back) && world.tree().paused(); }, 5.0));
  bot.frames(30);
  world.setups.clear();
  bot.click(*back);
  bot.wait_until([&] { return !world.setups.empty(); }, 5.0);
  ASSERT_FALSE(world.setups.empty());
  EXPECT_EQ(world.setups.front().kind, shell_test::Transitions::MENU_SCREEN);
  EXPECT_EQ(continued, 0);
  EXPECT_EQ(results_asked, 1);
}

// The lamp goes out while the cots leave: no frame after they have gone shows its cone on the
// empty floor.
TEST_F(MatchFlowTest, TheLampIsOutOnceTheCotsHaveLeft) {
  start_day(2);
  bot.click(*bell());
  ASSERT_TRUE(wait_state(State::MATCHING));
  auto* lamp = screen()->find<game::BabyLampObject>(BabyMatchScreen::BABY_LAMP);
  ASSERT_NE(lamp, nullptr);
  ASSERT_TRUE(bot.wait_until([&] { return lamp->visible && lamp->energy > 0.99; }, 5.0));
  drop_on_correct();
  int lit_over_empty_floor = 0;
  bool cots_left = false;
  bot.wait_until(
      [&] {
        const bool any_cot = !babies().empty();
        cots_left = cots_left || (!any_cot && screen()->state() == State::ANIMATION);
        if (!any_cot && lamp->visible && lamp->energy > 0.01) ++lit_over_empty_floor;
        return screen()->state() == State::MATCHING && cots_left;
      },
      15.0);
  EXPECT_TRUE(cots_left);
  EXPECT_EQ(lit_over_empty_floor, 0);
}

// The bell looks ready only while a strike would call a couple: before the first one, not while
// a couple is at the desk, not between couples (the next comes by itself), not once the day is
// over.
TEST_F(MatchFlowTest, TheBellLooksIdleWhileAStrikeWouldStartNothing) {
  start_day(2);
  auto* bell_object = screen()->find<game::BellObject>(BabyMatchScreen::BELL);
  ASSERT_NE(bell_object, nullptr);
  EXPECT_FALSE(bell_object->idle());
  bot.click(*bell());
  EXPECT_TRUE(bell_object->idle());
  ASSERT_TRUE(wait_state(State::MATCHING));
  EXPECT_TRUE(bell_object->idle());
  drop_on_correct();
  bool ever_ready = false;
  ASSERT_TRUE(bot.wait_until(
      [&] {
        ever_ready = ever_ready || !bell_object->idle();
        return screen()->state() == State::MATCHING;
      },
      15.0));
  EXPECT_FALSE(ever_ready) << "between couples";
  bot.frames(15);
  EXPECT_NEAR(bell_object->modulate.r, game::BellObject::IDLE_TINT.r, 1e-3);
  drop_on_correct();
  ASSERT_TRUE(bot.wait_until([&] { return results_shown(); }, 15.0));
  EXPECT_TRUE(bell_object->idle());
}

}  // namespace
