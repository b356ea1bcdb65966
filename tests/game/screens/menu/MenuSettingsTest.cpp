/*
 * Drives the settings card over a live main menu with simulated clicks and keys. One test checks
 * what the player's choices change, the other saves a picture of the card in each language. Each
 * test builds its own MenuSettingsWorld, which starts the menu in its constructor. The card has to
 * be opened from the gear, and its opening time run out, before a control on it is clicked, since
 * a click goes to wherever the control stands at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"
#include "support/MenuWorld.hpp"

namespace settings_test {
namespace {

using game::GameButton;
using game::MenuScreen;
using game::SettingsMenuObject;
using game::SettingsPopupObject;
using State = SettingsPopupObject::State;

struct MenuSettingsWorld : menu_test::MenuWorld {
  MenuSettingsWorld() { start_on(shell_test::Transitions::MENU_SCREEN); }
  SettingsPopupObject* popup() { return menu()->find<SettingsPopupObject>(MenuScreen::SETTINGS_POPUP); }
  SettingsMenuObject* card() { return popup()->settings_menu(); }
  template <class T>
  T* in_card(const char* name) {
    return card()->find<T>(name);
  }
  static eng::Vec2 centre(const eng::Control* c) { return c->global_rect().center(); }
  void click(const eng::Control* c) { harness.click(centre(c)); }
  void open_from_the_gear() {
    click(menu()->find<game::SettingsButtonObject>(MenuScreen::SETTINGS_BUTTON)->picture_button());
    // Runs 0.15 s past OPEN_TIME, so callers get a card that has finished opening.
    run_until(now() + 0.15 + SettingsPopupObject::OPEN_TIME);
  }
};

// Before playing: the gear opens the card (without the day's buttons), the player turns the music
// off and switches to Russian, the menu beneath cannot start a day meanwhile, and Esc closes the
// card and gives the menu back.
TEST(MenuSettings, TheGearOpensTheCardAndEscGivesTheMenuBack) {
  MenuSettingsWorld w;
  // Pinned to English, so that one press of the language button has a known outcome, Russian.
  w.language->set_locale("en");
  ASSERT_NE(w.popup(), nullptr);
  EXPECT_FALSE(w.popup()->visible);
  w.open_from_the_gear();
  EXPECT_EQ(w.popup()->state(), State::OPEN);
  EXPECT_FALSE(w.card()->continue_button()->visible);
  EXPECT_FALSE(w.card()->back_to_menu_button()->visible);

  w.click(w.in_card<eng::ToggleButton>(SettingsMenuObject::MUSIC_TOGGLE));
  EXPECT_FALSE(w.sound->is_music_on());
  // Read back through the storage: the choice has to be saved as well as applied to the sound.
  EXPECT_FALSE(game::ConfigStorage::load_music_status());
  w.click(w.in_card<GameButton>(SettingsMenuObject::LANGUAGE_BUTTON));
  EXPECT_EQ(w.language->chosen_locale(), "ru");

  GameButton* endless = w.menu()->find<GameButton>(MenuScreen::ENDLESS_MODE_BUTTON);
  w.click(endless);
  w.run_until(w.now() + 0.5);
  EXPECT_FALSE(w.menu()->has_started_day());

  w.harness.key(eng::InputEvent::KEY_ESCAPE);
  w.run_until(w.now() + 0.5);
  EXPECT_EQ(w.popup()->state(), State::CLOSED);
  // The same click as before now starts the day, which shows that the open popup stopped the
  // earlier one and not a missed button.
  w.click(endless);
  EXPECT_TRUE(w.menu()->has_started_day());
}

TEST(SettingsGallery, MainMenuSettingsInBothLanguages) {
  for (const char* locale : {"en", "ru"}) {
    MenuSettingsWorld w;
    w.language->set_locale(locale);
    w.open_from_the_gear();
    w.harness.move(w.centre(w.in_card<eng::ToggleButton>(SettingsMenuObject::FULLSCREEN_TOGGLE)));
    w.harness.step(1, 0.0);
    w.shot(std::string("menu_settings_") + locale + ".png");
  }
}

}  // namespace
}  // namespace settings_test
