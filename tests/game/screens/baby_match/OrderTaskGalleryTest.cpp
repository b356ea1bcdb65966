// The Order's request at the desk, saved as PNGs to judge by eye: its red letter open on the
// table, then the couple it named at the desk with the planted baby's card open among the cots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Assets.hpp"
#include "engine/ui/BaseButton.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/story/StoryLettersFactory.hpp"
#include "game/global/game_modes/story/StoryTaskFactory.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "support/PlayerBot.hpp"
#include "support/ShellWorld.hpp"

namespace {

using game::BabyMatchScreen;
using game::OrderTaskData;
using match_test::PlayerBot;

TEST(OrderTaskGallery, TheRequestAndTheCoupleItNames) {
  struct Shot {
    int day;
    const char* locale;
  };
  // The first request in both languages, and a boy's in the longer of the two.
  for (const Shot& shot : {Shot{3, "en"}, Shot{3, "ru"}, Shot{5, "ru"}}) {
    const int day = shot.day;
    const char* locale = shot.locale;
    SCOPED_TRACE(std::string(locale) + " day " + std::to_string(day));
    shell_test::ShellWorld world({"SplashScreen", shell_test::Transitions::MENU_SCREEN, "EndingSlideScreen"});
    PlayerBot bot(world.harness);
    world.tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)))
        ->set_locale(locale);
    // The story's day: its letter, and the task in the second of its matches.
    game::BabyMatchDataGenerator generator;
    const auto task = game::StoryTaskFactory().get_order_task_for(day);
    std::vector<std::shared_ptr<game::BabyMatchData>> matches;
    for (int i = 0; i < 3; ++i) {
      matches.push_back(generator.generate_baby_match(game::DayData::Difficulty::NOVICE, i == 1 ? task : nullptr));
    }
    BabyMatchScreen::day_data = std::make_shared<game::DayData>(
        matches, [] { return std::make_shared<game::DayResultsData>(1, 0, 0, 0, [] {}); },
        [](std::shared_ptr<game::BabyData>) {}, 600.0, game::StoryLettersFactory().create(day, true), false);
    world.start_on("SplashScreen");
    world.transitions->change_scene_fade_out_fade_in(shell_test::Transitions::BABY_MATCH_SCREEN);
    auto screen = [&] { return dynamic_cast<BabyMatchScreen*>(world.tree().current_screen()); };
    ASSERT_TRUE(bot.wait_until([&] { return screen() && !world.transitions->is_transition_running(); }, 5.0));

    const std::string name = "order_day_" + std::to_string(day) + "_" + locale;
    eng::Node* letter = screen()->find(BabyMatchScreen::LETTER);
    auto* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(envelope); }, 10.0));
    bot.click(*envelope);
    auto* close = letter->find_deep<eng::BaseButton>("CloseButton");
    ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(close); }, 10.0));
    bot.frames(20);
    bot.shot(name + "_letter.png");
    bot.click(*close);
    ASSERT_TRUE(bot.wait_until([&] { return !PlayerBot::shown(letter->find_deep("Blackout")); }, 10.0));
    bot.click(*screen()->find_deep<eng::BaseButton>("BellButton"));

    // The first couple is matched as any other; the second is the one the letter named.
    auto babies = [&] {
      std::vector<game::BabyObject*> out;
      for (eng::Node* n : world.tree().nodes_in_group(game::BabyObject::TAG_DROP_GROUP)) {
        if (auto* b = dynamic_cast<game::BabyObject*>(n)) out.push_back(b);
      }
      return out;
    };
    auto tag_ready = [&] { return screen()->tag_object() && !screen()->tag_object()->is_locked; };
    ASSERT_TRUE(bot.wait_until(tag_ready, 20.0));
    for (game::BabyObject* b : babies()) {
      if (!b->baby_data->is_correct) continue;
      bot.drag(PlayerBot::centre(*screen()->tag_object()), b->get_tag_drop_rect().pos + b->get_tag_drop_rect().size * 0.5);
      break;
    }
    game::BabyObject* planted = nullptr;
    ASSERT_TRUE(bot.wait_until([&] {
      for (game::BabyObject* b : babies()) {
        if (b->baby_data->order_task == OrderTaskData::State::COMPLETED) planted = b;
      }
      return planted && tag_ready();
    }, 20.0));
    ASSERT_NE(planted, nullptr);
    EXPECT_EQ(planted->baby_data->data->name, task->baby_name);
    bot.click(*planted->find<eng::BaseButton>(game::BabyObject::TEXTURE_BUTTON));
    bot.frames(30);
    bot.shot(name + "_planted_baby.png");
  }
  BabyMatchScreen::day_data = nullptr;
}

}  // namespace
