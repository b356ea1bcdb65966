#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/System.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/LinkAddresses.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/feedback_request/FeedbackRequestObject.hpp"
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/PlayerBot.hpp"
#include "support/ShellWorld.hpp"

namespace {

using game::CommonUtils;
using game::ConfigStorage;
using game::FeedbackRequestObject;
using game::LinkAddresses;
using game::SteamButtonObject;
using match_test::PlayerBot;
using shell_test::Transitions;

const LinkAddresses ADDRESSES{"https://forms.test/feedback", "https://forms.test/feedback-android",
                              "https://forms.test/feedback-ios", "https://store.test/app/1/Tallowmere/"};

// The real menu and match screen with the game modes and the language, the build's addresses
// replaced by ADDRESSES and the system browser by a list of what it was asked to open.
struct LinksWorld {
  LinksWorld(const std::string& platform = "Linux", bool with_addresses = true) : bot(shell.harness) {
    eng::System::set_platform_name_for_tests(platform);
    LinkAddresses::set_for_tests(with_addresses ? ADDRESSES : LinkAddresses{});
    eng::System::set_url_opener_for_tests([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    game::BabyMatchScreen::day_data = nullptr;
    language = shell.tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
    modes = shell.tree().root().add_child(std::make_unique<game::GameModeSingleton>());
  }
  ~LinksWorld() {
    eng::System::set_url_opener_for_tests(nullptr);
    eng::System::set_platform_name_for_tests(std::nullopt);
    LinkAddresses::set_for_tests(std::nullopt);
    game::BabyMatchScreen::day_data = nullptr;
  }

  template <class T = eng::Node>
  T* find(const char* name) {
    return bot.find<T>(name);
  }
  game::MenuScreen* menu() { return dynamic_cast<game::MenuScreen*>(shell.tree().current_screen()); }
  game::BabyMatchScreen* match() { return dynamic_cast<game::BabyMatchScreen*>(shell.tree().current_screen()); }
  FeedbackRequestObject* popup() { return match() ? match()->find<FeedbackRequestObject>("FeedbackRequestObject") : nullptr; }
  void open_menu() {
    shell.start_on(Transitions::MENU_SCREEN);
    bot.frames(3);
  }
  // Endless day `day` from the menu, once the cover has gone.
  void start_day(int day) {
    open_menu();
    ASSERT_TRUE(modes->endless().start_at_day(day));
    ASSERT_TRUE(bot.wait_until([&] { return match() && !shell.transitions->is_transition_running(); }, 10.0));
  }

  shell_test::ShellWorld shell{{"SplashScreen", "EndingSlideScreen"}};
  PlayerBot bot;
  game::TranslationSingleton* language = nullptr;
  game::GameModeSingleton* modes = nullptr;
  std::vector<std::string> opened;
};

// The form of the platform; the request counts as answered once asked for, whether or not a
// browser opened.
TEST(Links, FeedbackFormOfEachPlatform) {
  const struct {
    const char* platform;
    const char* address;
  } cases[] = {
      {"Windows", "https://forms.test/feedback"}, {"Linux", "https://forms.test/feedback"},
      {"macOS", "https://forms.test/feedback"},   {"Web", "https://forms.test/feedback"},
      {"Android", "https://forms.test/feedback-android"}, {"iOS", "https://forms.test/feedback-ios"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    LinksWorld w(c.platform);
    eng::System::set_url_opener_for_tests([&](const std::string& url) {
      w.opened.push_back(url);
      return false;  // the browser would not open
    });
    ASSERT_FALSE(ConfigStorage::is_feedback_request_shown());
    CommonUtils::open_feedback_form();
    EXPECT_EQ(w.opened, std::vector<std::string>{c.address});
    EXPECT_TRUE(ConfigStorage::is_feedback_request_shown());
  }
}

TEST(Links, StoreAddressTellsWhereThePlayerCameFrom) {
  const struct {
    const char* platform;
    SteamButtonObject::Source source;
    const char* query;
  } cases[] = {
      {"Web", SteamButtonObject::Source::MAIN_MENU, "utm_source=itch&utm_medium=in_game&utm_term=main_menu"},
      {"Linux", SteamButtonObject::Source::ENDING, "utm_source=unknown&utm_medium=in_game&utm_term=story_ending"},
      {"Windows", SteamButtonObject::Source::MAIN_MENU, "utm_source=unknown&utm_medium=in_game&utm_term=main_menu"},
      {"Android", SteamButtonObject::Source::ENDING, "utm_source=googleplay&utm_medium=in_game&utm_term=story_ending"},
      {"iOS", SteamButtonObject::Source::MAIN_MENU, "utm_source=appstore&utm_medium=in_game&utm_term=main_menu"},
      {"Linux", static_cast<SteamButtonObject::Source>(7), "utm_source=unknown&utm_medium=in_game&utm_term=unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    LinksWorld w(c.platform);
    SteamButtonObject button;
    button.source = c.source;
    EXPECT_EQ(button.page_address(), ADDRESSES.store + "?" + c.query);
  }
}

// On the menu: the store button opens the page on every press, the Feedback button the form.
TEST(Links, MenuButtonsOpenTheirPages) {
  LinksWorld w("Web");
  w.open_menu();
  auto* store_button = w.find<SteamButtonObject>(game::MenuScreen::STEAM_BUTTON);
  ASSERT_TRUE(PlayerBot::shown(store_button));
  auto* store = store_button->find<eng::TextureButton>(SteamButtonObject::PICTURE_BUTTON);
  EXPECT_EQ(store_button->source, SteamButtonObject::Source::MAIN_MENU);
  w.bot.click(*store);
  w.bot.frames(3);
  w.bot.click(*store);
  const std::string page = ADDRESSES.store + "?utm_source=itch&utm_medium=in_game&utm_term=main_menu";
  EXPECT_EQ(w.opened, (std::vector<std::string>{page, page}));

  auto* feedback = w.find<game::GameButton>(game::MenuScreen::FEEDBACK_BUTTON);
  ASSERT_TRUE(PlayerBot::pressable(feedback));
  w.opened.clear();
  w.bot.click(*feedback);
  EXPECT_EQ(w.opened, std::vector<std::string>{ADDRESSES.feedback_default});
  EXPECT_TRUE(ConfigStorage::is_feedback_request_shown());
}

// A build that names no addresses shows no buttons that would lead nowhere, and never asks.
TEST(Links, NoAddressesNoButtons) {
  LinksWorld w("Linux", false);
  w.open_menu();
  EXPECT_FALSE(PlayerBot::shown(w.find(game::MenuScreen::FEEDBACK_BUTTON)));
  EXPECT_FALSE(PlayerBot::shown(w.find(game::MenuScreen::STEAM_BUTTON)));
  w.start_day(5);
  EXPECT_FALSE(PlayerBot::shown(w.popup()));
}

// Day 5 asks until the form has been opened once: closing the note leaves the question open for
// the next day 5, the Feedback button answers it for good.
TEST(Links, DayFiveAsksUntilTheFormIsOpened) {
  LinksWorld w;
  w.start_day(4);
  EXPECT_FALSE(PlayerBot::shown(w.popup())) << "only day 5 asks";

  // The note fades in over the table while the cover is still lifting.
  w.open_menu();
  ASSERT_TRUE(w.modes->endless().start_at_day(5));
  ASSERT_TRUE(w.bot.wait_until([&] { return w.match() != nullptr; }, 5.0));
  EXPECT_TRUE(w.shell.transitions->is_transition_running());
  EXPECT_EQ(w.popup()->state(), FeedbackRequestObject::State::APPEARING);
  ASSERT_TRUE(w.bot.wait_until([&] { return w.popup()->state() == FeedbackRequestObject::State::SHOWN; }, 3.0));
  w.bot.click(*w.popup()->find<eng::TextureButton>(FeedbackRequestObject::CLOSE_BUTTON));
  ASSERT_TRUE(w.bot.wait_until([&] { return !PlayerBot::shown(w.popup()); }, 3.0));
  EXPECT_FALSE(ConfigStorage::is_feedback_request_shown());
  EXPECT_TRUE(w.opened.empty());

  w.start_day(5);
  ASSERT_TRUE(w.bot.wait_until([&] { return w.popup()->state() == FeedbackRequestObject::State::SHOWN; }, 3.0))
      << "asked again on the next day 5";
  // While it shows, the table beneath takes no press.
  EXPECT_EQ(w.match()->state(), game::BabyMatchScreen::State::WAITING);
  w.bot.click(*w.match()->find_deep<eng::BaseButton>("BellButton"));
  EXPECT_EQ(w.match()->state(), game::BabyMatchScreen::State::WAITING);
  w.bot.click(*w.popup()->find<game::GameButton>(FeedbackRequestObject::FEEDBACK_BUTTON));
  EXPECT_EQ(w.opened, std::vector<std::string>{ADDRESSES.feedback_default});
  EXPECT_TRUE(ConfigStorage::is_feedback_request_shown());
  ASSERT_TRUE(w.bot.wait_until([&] { return !PlayerBot::shown(w.popup()); }, 3.0));

  w.start_day(5);
  w.bot.frames(60);
  EXPECT_FALSE(PlayerBot::shown(w.popup())) << "answered for good";
}

// The menu's Feedback button before any day 5: no note on day 5.
TEST(Links, FeedbackFromTheMenuFirstMeansNoNote) {
  LinksWorld w;
  w.open_menu();
  w.bot.click(*w.find<game::GameButton>(game::MenuScreen::FEEDBACK_BUTTON));
  w.start_day(5);
  w.bot.frames(60);
  EXPECT_FALSE(PlayerBot::shown(w.popup()));
}

}  // namespace
