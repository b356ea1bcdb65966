#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/StartUp.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"
#include "support/DeskView.hpp"
#include "support/PlayerBot.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

using match_test::DeskView;
using match_test::PlayerBot;

// The smallest print of the hint book's open card, in pixels of the window: the font of each of
// its labels times the scale that label is drawn at.
double smallest_print(game::MatchHintsObject& book, double window_scale) {
  double smallest = 1e9;
  eng::Node* card = book.page(book.current_page());
  auto visit = [&](auto&& self, eng::Node& node) -> void {
    if (!node.is_visible_in_tree()) return;
    if (auto* label = dynamic_cast<eng::Label*>(&node); label && !label->shown_text().empty()) {
      const double scale = label->global_transform().apply_vector({1, 0}).length();
      smallest = std::min(smallest, label->font_size * scale * window_scale);
    }
    for (const auto& child : node.children()) self(self, *child);
  };
  visit(visit, *card);
  return smallest;
}

// A small window (a phone held sideways): the book's smallest print is a few pixels on the table
// and more than twice that in the reading view, in either language. Leaves pictures of both.
TEST(ReadingView, TheSmallPrintReadsInASmallWindow) {
  for (const char* locale : {"en", "ru"}) {
    test_support::use_test_assets();
    testing_support::TempDir settings;
    game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
    eng::Headless harness(800, 450);
    app::StartUp::run(harness.app());
    PlayerBot bot(harness);
    DeskView desk(bot);
    const std::string l = locale;
    ASSERT_TRUE(desk.reach_first_couple(locale)) << locale;
    bot.frames(20);
    auto* book = bot.find<game::MatchHintsObject>("MatchHintsObject");
    auto* reader = bot.find<game::HintReaderObject>("HintReaderObject");
    ASSERT_TRUE(book && reader);
    const double window_scale = harness.app().window().letterbox().scale;
    const double on_table = smallest_print(*book, window_scale);
    bot.shot("reading_small_window_table_" + l + ".png");
    bot.click(PlayerBot::centre(*book->read_button()));
    ASSERT_TRUE(bot.wait_until([&] { return reader->is_lifted() && book->scale.x == game::HintReaderObject::READING_SCALE; }, 3.0));
    bot.frames(10);
    const double lifted = smallest_print(*book, window_scale);
    std::printf("%s: smallest print of the open card at 800x450: %.1f px on the table, %.1f px lifted\n", locale,
                on_table, lifted);
    EXPECT_LT(on_table, 7.0) << l;
    EXPECT_GE(lifted, 2.0 * on_table) << l;
    EXPECT_GE(lifted, 10.0) << l;
    bot.shot("reading_small_window_lifted_" + l + ".png");
    // The keys' way, with the ring on the card the keys would press.
    bot.click(PlayerBot::centre(*book->read_button()));
    ASSERT_TRUE(bot.wait_until([&] { return !reader->is_open(); }, 3.0));
    bot.key(eng::InputEvent::KEY_UP);
    ASSERT_TRUE(bot.wait_until([&] { return reader->is_lifted() && book->scale.x == game::HintReaderObject::READING_SCALE; }, 3.0));
    bot.key(eng::InputEvent::KEY_RIGHT);
    bot.wait_until([&] { return !book->is_turning_pages(); }, 3.0);
    bot.frames(10);
    bot.shot("reading_small_window_keys_" + l + ".png");
  }
}

// The book lifted and laid back again and again, each move left to end or cut short by the next
// press: the reading view keeps no tween and no task of the moves it has made.
TEST(ReadingView, LiftedAndLaidBackAgainAndAgainKeepsNoneOfItsMoves) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  PlayerBot bot(harness);
  DeskView desk(bot);
  ASSERT_TRUE(desk.reach_first_couple("en"));
  auto* book = bot.find<game::MatchHintsObject>("MatchHintsObject");
  auto* reader = bot.find<game::HintReaderObject>("HintReaderObject");
  ASSERT_TRUE(book && reader);
  for (int i = 0; i < 60; ++i) {
    bot.click(PlayerBot::centre(*book->read_button()));
    // Every third move is cut short by the next press.
    if (i % 3 == 2) {
      bot.frames(3);
    } else {
      ASSERT_TRUE(bot.wait_until([&] { return !reader->is_animating(); }, 3.0)) << i;
    }
  }
  ASSERT_TRUE(bot.wait_until([&] { return !reader->is_animating(); }, 3.0));
  bot.frames(2);
  EXPECT_EQ(reader->held_tween_count(), 0u);
  EXPECT_EQ(reader->held_task_count(), 0u);
}

}  // namespace
