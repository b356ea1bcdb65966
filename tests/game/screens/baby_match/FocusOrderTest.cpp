#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "support/DeskView.hpp"
#include "support/PlayerBot.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

using Key = eng::InputEvent;
using match_test::DeskView;
using match_test::PlayerBot;

// The keys' walk through one element's buttons, as the ring shows it: where the focus starts, and
// where each key of `keys` takes it, by button name.
class Walk {
 public:
  explicit Walk(PlayerBot& bot) : _bot(bot) {}
  // The element's own ring (not one of an element inside it).
  static eng::KeyFocus* focus_of(eng::Node* element) {
    if (!element) return nullptr;
    for (const auto& child : element->children()) {
      if (auto* focus = dynamic_cast<eng::KeyFocus*>(child.get())) return focus;
    }
    return nullptr;
  }
  static std::string name_of(const eng::KeyFocus* focus) {
    const eng::BaseButton* button = focus ? focus->focused() : nullptr;
    if (!button) return "-";
    // Game buttons are elements of their own: the pressable picture inside bears the element's name.
    const eng::Node* named = button;
    while (named->parent() && (named->name == "PictureButton" || named->name == "Button")) named = named->parent();
    return named->name;
  }
  std::vector<std::string> walk(eng::KeyFocus* focus, const std::vector<int>& keys) {
    std::vector<std::string> out{name_of(focus)};
    for (int key : keys) {
      _bot.key(key);
      out.push_back(name_of(focus));
    }
    return out;
  }

 private:
  PlayerBot& _bot;
};

// Every screen a player reaches without a pointer, with the order its keys walk: the menu, the
// settings card on it, the day's letter, the pause card and the results. A key that would leave
// the end of the walk stays on its last button; a hidden or disabled button is passed over.
TEST(FocusOrder, EachScreenWalksItsButtonsInOrder) {
  test_support::use_test_assets();
  testing_support::TempDir settings;
  game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
  eng::Headless harness;
  app::StartUp::run(harness.app());
  PlayerBot bot(harness);
  DeskView desk(bot);
  Walk w(bot);
  auto endless = [&] { return bot.find<eng::BaseButton>("EndlessModeButton"); };
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(endless()) && !desk.transition_running(); }, 20.0));

  struct Case {
    const char* where;
    std::vector<int> keys;
    std::vector<std::string> order;
  };
  auto check = [&](const Case& c, eng::KeyFocus* focus) {
    ASSERT_NE(focus, nullptr) << c.where;
    EXPECT_EQ(w.walk(focus, c.keys), c.order) << c.where;
  };

  // The menu: from Endless; Continue waits for a saved story; the feedback and store links stay
  // away without their addresses (as in this build).
  const Case menu{"menu",
                  {Key::KEY_UP, Key::KEY_UP, Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_TAB, Key::KEY_DOWN, Key::KEY_LEFT,
                   Key::KEY_RIGHT},
                  {"EndlessModeButton", "StoryModeButton", "StoryModeButton", "EndlessModeButton", "QuitButton",
                   "SettingsButtonObject", "SettingsButtonObject", "QuitButton", "SettingsButtonObject"}};
  check(menu, Walk::focus_of(bot.screen()));
  // The gear's Enter opens the settings card, which starts on its first toggle (no Continue there).
  bot.key(Key::KEY_RETURN);
  eng::Node* popup = bot.find("SettingsPopupObject");
  ASSERT_NE(popup, nullptr);

  eng::Node* card = popup->find_deep("SettingsMenuObject");
  ASSERT_TRUE(bot.wait_until([&] { return Walk::focus_of(card) && Walk::focus_of(card)->focused() &&
                                          PlayerBot::pressable(Walk::focus_of(card)->focused()); },
                             10.0));
  bot.frames(40);
  EXPECT_TRUE(Walk::focus_of(card)->ring_shown()) << "the ring shows as the card comes, before any key";
  const Case settings_card{"settings card",
                           {Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_UP},
                           {"FullscreenToggle", "MusicToggle", "EffectsToggle", "LanguageButton", "TextSizeButton",
                            "TextSizeButton", "LanguageButton"}};
  check(settings_card, Walk::focus_of(card));
  bot.key(Key::KEY_ESCAPE);
  ASSERT_TRUE(bot.wait_until([&] { return !PlayerBot::shown(card) && PlayerBot::pressable(endless()); }, 10.0));
  bot.frames(20);

  // The day's letter: the envelope on the table, the close button on the paper.
  bot.click(*endless());
  ASSERT_TRUE(bot.wait_until([&] { return desk.on_match_screen() && !desk.transition_running(); }, 20.0));
  eng::Node* letter = bot.find("LetterUiObject");
  auto* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(envelope); }, 10.0));
  check({"letter on the table", {Key::KEY_DOWN, Key::KEY_UP}, {"EnvelopeButton", "EnvelopeButton", "EnvelopeButton"}},
        Walk::focus_of(letter));
  bot.key(Key::KEY_RETURN);
  auto* close = letter->find_deep<eng::BaseButton>("CloseButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(close); }, 10.0));
  check({"letter open", {Key::KEY_TAB, Key::KEY_UP}, {"CloseButton", "CloseButton", "CloseButton"}},
        Walk::focus_of(letter));
  bot.key(Key::KEY_RETURN);
  ASSERT_TRUE(bot.wait_until([&] { return !PlayerBot::shown(letter->find_deep("Blackout")); }, 10.0));

  // The pause card: from Continue, up through the settings, down to Back to menu.
  bot.key(Key::KEY_ESCAPE);
  eng::Node* overlay = bot.find("SettingsOverlayObject");
  eng::Node* pause = overlay->find_deep("SettingsMenuObject");
  auto* go_on = overlay->find_deep<eng::BaseButton>("ContinueButton");
  ASSERT_TRUE(bot.wait_until([&] { return PlayerBot::pressable(go_on); }, 10.0));
  bot.frames(40);
  const Case pause_card{"pause",
                        {Key::KEY_DOWN, Key::KEY_DOWN, Key::KEY_UP, Key::KEY_UP, Key::KEY_LEFT, Key::KEY_UP, Key::KEY_UP,
                         Key::KEY_UP, Key::KEY_UP, Key::KEY_UP},
                        {"ContinueButton", "BackToMenuButton", "BackToMenuButton", "ContinueButton", "TextSizeButton",
                         "LanguageButton", "EffectsToggle", "MusicToggle", "FullscreenToggle", "FullscreenToggle",
                         "FullscreenToggle"}};
  check(pause_card, Walk::focus_of(pause));
  bot.key(Key::KEY_ESCAPE);
  ASSERT_TRUE(bot.wait_until([&] { return !bot.tree().paused(); }, 10.0));

  // The results of a day left to run out: from Continue, back to the review of what went wrong.
  bot.key(Key::KEY_SPACE);
  ASSERT_TRUE(bot.wait_until([&] { return desk.results_shown() && desk.continue_pressable(); }, 120.0));
  bot.frames(30);
  check({"results", {Key::KEY_DOWN, Key::KEY_UP, Key::KEY_UP, Key::KEY_TAB},
         {"ContinueButton", "ContinueButton", "ReviewButton", "ReviewButton", "ContinueButton"}},
        Walk::focus_of(bot.find("ResultsUiObject")));
}

}  // namespace
