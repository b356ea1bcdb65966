#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/System.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "support/SettingsWorld.hpp"

namespace settings_test {
namespace {

using eng::ToggleButton;
using eng::WindowMode;
using game::ConfigStorage;
using game::GameButton;

class SettingsMenuTest : public ::testing::Test, public SettingsWorld {
 protected:
  void SetUp() override { start_on("SplashScreen"); }
  void TearDown() override {
    eng::System::set_platform_name_for_tests(std::nullopt);
    if (eng::Window* window = eng::Window::current()) window->set_mode(WindowMode::Windowed);
  }
  static ToggleButton* toggle(SettingsMenuObject* menu, const char* name) { return part<ToggleButton>(menu, name); }
  std::string settings_file() {
    std::ifstream in(settings_dir.file(ConfigStorage::FILE_NAME));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  long sounds_playing(const std::string& id) {
    const auto& ids = sound->playing_ids();
    return std::count(ids.begin(), ids.end(), id);
  }
};

TEST(SettingsMenuLayouts, HoldEveryPartTheCodeAsksFor) {
  test_support::use_test_assets();
  game::GameElements::register_kinds(eng::Layout::factory());
  using eng::LayoutCheck;
  const std::string menu = "SettingsMenuObject.json";
  const std::string overlay = "SettingsOverlayObject.json";
  EXPECT_EQ(LayoutCheck::check_folder(
                "common/widgets/settings_menu",
                {LayoutCheck::expect<eng::Label>(menu, SettingsMenuObject::TITLE_LABEL, "Label"),
                 LayoutCheck::expect<eng::VBox>(menu, SettingsMenuObject::COLUMN, "VBox"),
                 LayoutCheck::expect<ToggleButton>(menu, SettingsMenuObject::FULLSCREEN_TOGGLE, "ToggleButton"),
                 LayoutCheck::expect<ToggleButton>(menu, SettingsMenuObject::MUSIC_TOGGLE, "ToggleButton"),
                 LayoutCheck::expect<ToggleButton>(menu, SettingsMenuObject::EFFECTS_TOGGLE, "ToggleButton"),
                 LayoutCheck::expect<GameButton>(menu, SettingsMenuObject::LANGUAGE_BUTTON, "GameButton"),
                 LayoutCheck::expect<GameButton>(menu, SettingsMenuObject::CONTINUE_BUTTON, "GameButton"),
                 LayoutCheck::expect<GameButton>(menu, SettingsMenuObject::BACK_TO_MENU_BUTTON, "GameButton")}),
            std::vector<std::string>{});
  EXPECT_EQ(LayoutCheck::check_folder(
                "common/widgets/settings_menu/overlay",
                {LayoutCheck::expect<eng::ColorRect>(overlay, SettingsOverlayObject::BLACKOUT, "ColorRect"),
                 LayoutCheck::expect<SettingsMenuObject>(overlay, SettingsOverlayObject::SETTINGS_MENU,
                                                         "SettingsMenuObject")}),
            std::vector<std::string>{});
}

// Music off and effects on in the file: the card shows them so, and its set-up neither clicks
// nor switches anything, so the file is left as it was.
TEST_F(SettingsMenuTest, SetUpShowsTheStoredStatesAndRaisesNothing) {
  sound->switch_music(false);
  const std::string before = settings_file();
  SettingsMenuObject* menu = add_menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(toggle(menu, SettingsMenuObject::MUSIC_TOGGLE)->checked());
  EXPECT_TRUE(toggle(menu, SettingsMenuObject::EFFECTS_TOGGLE)->checked());
  EXPECT_FALSE(toggle(menu, SettingsMenuObject::FULLSCREEN_TOGGLE)->checked());
  EXPECT_TRUE(sound->playing_ids().empty());
  EXPECT_EQ(settings_file(), before);
  EXPECT_FALSE(sound->is_music_on());
}

TEST_F(SettingsMenuTest, MusicTurnedOffIsMutedStoredAndShownOffByTheNextCard) {
  SettingsMenuObject* first = add_menu();
  ToggleButton* music = toggle(first, SettingsMenuObject::MUSIC_TOGGLE);
  ASSERT_TRUE(music->checked());
  click(music);
  EXPECT_FALSE(sound->is_music_on());
  EXPECT_FALSE(ConfigStorage::load_music_status());
  EXPECT_TRUE(ConfigStorage::load_sound_status());
  EXPECT_EQ(sounds_playing(""), 1);
  first->queue_free();
  harness.step(1, DT);

  SettingsMenuObject* next = add_menu();
  EXPECT_FALSE(toggle(next, SettingsMenuObject::MUSIC_TOGGLE)->checked());
  click(toggle(next, SettingsMenuObject::EFFECTS_TOGGLE));
  EXPECT_FALSE(sound->is_sound_on());
  EXPECT_FALSE(ConfigStorage::load_sound_status());
  click(toggle(next, SettingsMenuObject::MUSIC_TOGGLE));
  EXPECT_TRUE(sound->is_music_on());
  EXPECT_TRUE(ConfigStorage::load_music_status());
}

// Two instances of the game on one settings file: while this window was in the background the
// other one turned the music off and chose Russian. When this window gains focus again it shows
// what the file holds, so a press here cannot silently undo the other's choice; showing it
// writes nothing and clicks nothing.
TEST_F(SettingsMenuTest, FocusRegainedShowsWhatTheOtherInstanceSaved) {
  SettingsMenuObject* menu = add_menu();
  ToggleButton* music = toggle(menu, SettingsMenuObject::MUSIC_TOGGLE);
  ToggleButton* effects = toggle(menu, SettingsMenuObject::EFFECTS_TOGGLE);
  ASSERT_TRUE(music->checked());
  ASSERT_EQ(language->chosen_locale(), "en");
  focus(false);
  const std::string theirs = "[general]\nversion=1\n[settings]\nlocale_index=1\nmusic=false\nsound=true\n";
  settings_dir.put(ConfigStorage::FILE_NAME, theirs);
  focus(true);
  EXPECT_FALSE(sound->is_music_on());
  EXPECT_FALSE(music->checked());
  EXPECT_TRUE(effects->checked());
  EXPECT_EQ(language->chosen_locale(), "ru");
  EXPECT_EQ(music->text, TranslationSingleton::tr(SettingsMenuObject::KEY_MUSIC));
  EXPECT_EQ(settings_file(), theirs);
  EXPECT_TRUE(sound->playing_ids().empty());
  // A press here now changes only what it presses.
  click(effects);
  EXPECT_FALSE(ConfigStorage::load_sound_status());
  EXPECT_FALSE(ConfigStorage::load_music_status());
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
}

// A press steps to the next language inside the press: the toggles read in the new language,
// every other listener hears the change, and the button takes presses again though its squash
// goes on. Two clicks are asked for: the button's own and the card's.
TEST_F(SettingsMenuTest, LanguageStepsEnRuEnWithinEachPress) {
  language->set_locale("en");
  SettingsMenuObject* menu = add_menu();
  GameButton* button = part<GameButton>(menu, SettingsMenuObject::LANGUAGE_BUTTON);
  std::vector<std::string> heard;
  language->on_language_changed.connect(language, [&](const std::string& locale) {
    // Later listeners run after the card: its texts are already the new language's.
    heard.push_back(locale + ":" + toggle(menu, SettingsMenuObject::MUSIC_TOGGLE)->text);
  });
  struct Step {
    const char* locale;
    const char* fullscreen;
    const char* music;
    const char* effects;
  };
  const Step steps[] = {
      {"ru", "Полный экран", "Музыка", "Звуковые эффекты"},
      {"en", "Full screen", "Music", "Sound effects"},
      {"ru", "Полный экран", "Музыка", "Звуковые эффекты"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.locale);
    const double t0 = now();
    const long unnamed_before = sounds_playing("");
    click(button);
    EXPECT_EQ(language->chosen_locale(), step.locale);
    EXPECT_EQ(toggle(menu, SettingsMenuObject::FULLSCREEN_TOGGLE)->text, step.fullscreen);
    EXPECT_EQ(toggle(menu, SettingsMenuObject::MUSIC_TOGGLE)->text, step.music);
    EXPECT_EQ(toggle(menu, SettingsMenuObject::EFFECTS_TOGGLE)->text, step.effects);
    EXPECT_EQ(heard.back(), std::string(step.locale) + ":" + step.music);
    EXPECT_FALSE(button->disabled);
    EXPECT_EQ(sounds_playing(GameButton::CLICK_ID), 1);
    EXPECT_EQ(sounds_playing(""), unnamed_before + 1);
    EXPECT_EQ(ConfigStorage::load_locale_index(), TranslationSingleton::index_of_locale(step.locale));
    run_until(t0 + 0.45);
  }
  EXPECT_EQ(heard.size(), 3u);
}

// The window's mode when the card is set up decides the toggle; off gives a window, on the
// desktop's full screen, read back from the window itself. Nothing of it reaches the file.
TEST_F(SettingsMenuTest, FullScreenFollowsTheWindowAndIsNotSaved) {
  eng::Window* window = eng::Window::current();
  ASSERT_NE(window, nullptr);
  const struct {
    WindowMode at_set_up;
    bool shown_on;
  } cases[] = {{WindowMode::Windowed, false}, {WindowMode::Fullscreen, true}, {WindowMode::ExclusiveFullscreen, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.at_set_up));
    ASSERT_TRUE(window->set_mode(c.at_set_up));
    ASSERT_EQ(window->mode(), c.at_set_up);
    const std::string before = settings_file();
    SettingsMenuObject* menu = add_menu();
    ToggleButton* fullscreen = toggle(menu, SettingsMenuObject::FULLSCREEN_TOGGLE);
    EXPECT_EQ(fullscreen->checked(), c.shown_on);
    click(fullscreen);
    EXPECT_EQ(window->mode(), c.shown_on ? WindowMode::Windowed : WindowMode::Fullscreen);
    click(fullscreen);
    EXPECT_EQ(window->mode(), c.shown_on ? WindowMode::Fullscreen : WindowMode::Windowed);
    EXPECT_EQ(settings_file(), before);
    menu->queue_free();
    harness.step(1, DT);
  }
}

TEST_F(SettingsMenuTest, FullScreenToggleAndTextSizeFollowThePlatform) {
  const struct {
    const char* platform;
    bool fullscreen_shown;
    double font_size;
  } cases[] = {{"Linux", true, 22}, {"Windows", true, 22}, {"macOS", true, 22},
               {"Web", true, 22},   {"Android", false, 36}, {"iOS", false, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    eng::System::set_platform_name_for_tests(c.platform);
    SettingsMenuObject* menu = add_menu();
    EXPECT_EQ(toggle(menu, SettingsMenuObject::FULLSCREEN_TOGGLE)->visible, c.fullscreen_shown);
    for (const char* name : {SettingsMenuObject::FULLSCREEN_TOGGLE, SettingsMenuObject::MUSIC_TOGGLE,
                             SettingsMenuObject::EFFECTS_TOGGLE}) {
      EXPECT_DOUBLE_EQ(toggle(menu, name)->font_size, c.font_size) << name;
    }
    menu->queue_free();
    harness.step(1, DT);
  }
}

// Hidden buttons take no room: the card ends the same distance below its last shown element.
TEST_F(SettingsMenuTest, OptionalButtonsShowAsTheLayoutSaysAndTheCardFitsThem) {
  const struct {
    const char* entry;
    bool continue_shown;
    bool back_shown;
  } cases[] = {
      {R"({"kind": "SettingsMenuObject"})", false, false},
      {R"({"kind": "SettingsMenuObject", "show_continue": true})", true, false},
      {R"({"kind": "SettingsMenuObject", "show_back_to_menu": true})", false, true},
      {R"({"kind": "SettingsMenuObject", "show_continue": true, "show_back_to_menu": true})", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    SettingsMenuObject* menu = add_menu(c.entry);
    EXPECT_EQ(menu->continue_button()->visible, c.continue_shown);
    EXPECT_EQ(menu->back_to_menu_button()->visible, c.back_shown);
    eng::Control* last = part<eng::Control>(menu, SettingsMenuObject::TEXT_SIZE_BUTTON);
    if (c.continue_shown) last = menu->continue_button();
    if (c.back_shown) last = menu->back_to_menu_button();
    const double below_last = menu->global_rect().end().y - last->global_rect().end().y;
    EXPECT_NEAR(below_last, 40.0, 1e-9);
    menu->queue_free();
    harness.step(1, DT);
  }
}

}  // namespace
}  // namespace settings_test
