// The feedback note over day 5 and the menu with its Feedback and store buttons, in English and
// in Russian, saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <string>

#include "support/EndingWorld.hpp"
#include "game/common/LinkAddresses.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/feedback_request/FeedbackRequestObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/PlayerBot.hpp"
#include "support/ShellWorld.hpp"

namespace {

using game::FeedbackRequestObject;
using match_test::PlayerBot;
using shell_test::Transitions;

TEST(LinksGallery, NoteAndMenuInEachLanguage) {
  // Set before the menu opens, because the Feedback and store buttons are shown only in a build
  // that has addresses.
  game::LinkAddresses::set_for_tests(game::LinkAddresses{"https://forms.test/f", "https://forms.test/a",
                                                         "https://forms.test/i", "https://store.test/app/1/"});
  for (const char* locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    // A new world for each language, so the second round starts without screens or nodes of the
    // first.
    shell_test::ShellWorld shell({"SplashScreen", "EndingSlideScreen"});
    PlayerBot bot(shell.harness);
    // Static, so it outlives the world and would carry the day of one round into the next.
    game::BabyMatchScreen::day_data = nullptr;
    auto* language = shell.tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
    auto* modes = shell.tree().root().add_child(std::make_unique<game::GameModeSingleton>());
    // Comes before the menu is started, so the menu is built in the right language.
    language->set_locale(locale);

    shell.start_on(Transitions::MENU_SCREEN);
    // The pointer is parked at the same spot in each round.
    bot.move({40, 700});
    bot.frames(45);
    bot.shot(std::string("menu_links_") + locale + ".png");

    ASSERT_TRUE(modes->endless().start_at_day(5));
    // Looked up anew on each call, since the current screen changes while waiting. Gives null
    // until the match screen is there.
    auto screen = [&] { return dynamic_cast<game::BabyMatchScreen*>(shell.tree().current_screen()); };
    // Waits up to 10 s for the note to be fully shown and the cover to be gone, or the picture
    // would catch them halfway.
    ASSERT_TRUE(bot.wait_until([&] {
      auto* s = screen();
      auto* note = s ? s->find<FeedbackRequestObject>(game::BabyMatchScreen::FEEDBACK_REQUEST) : nullptr;
      return note && note->state() == FeedbackRequestObject::State::SHOWN && !shell.transitions->is_transition_running();
    }, 10.0));
    bot.shot(std::string("feedback_request_") + locale + ".png");
  }
  // Removes the replaced addresses, which would otherwise stay for the tests that follow.
  game::LinkAddresses::set_for_tests(std::nullopt);
  game::BabyMatchScreen::day_data = nullptr;
}

// The ending's page with its store button.
TEST(LinksGallery, EndingWithTheStoreButton) {
  game::LinkAddresses::set_for_tests(game::LinkAddresses{"", "", "", "https://store.test/app/1/"});
  for (const char* locale : {"en", "ru"}) {
    ending_test::EndingWorld w(locale);
    w.show(ending_test::Endings::GOVERNMENT);
    w.harness.move({40, 700});
    // Gives the page half a second before its picture is taken.
    w.run_until(w.now() + 0.5);
    w.shot(std::string("ending_links_") + locale + ".png");
  }
  game::LinkAddresses::set_for_tests(std::nullopt);
}

}  // namespace
