// Frames of the main menu saved as PNGs to judge by eye, in English and in Russian, with a sheet of
// every look its buttons take; the browser walk-through holds its own menu against menu_web.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Image.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "support/MenuWorld.hpp"

namespace menu_test {
namespace {

using game::GameButton;

// Where the pointer rests when it should touch nothing: the floor at the bottom left.
const eng::Vec2 AWAY{40, 700};
// The clipboard with the menu's buttons, and the gear, as cells of the sheet.
const eng::Rect CLIPBOARD{{440, 160}, {400, 520}};

eng::Vec2 centre(const eng::Node& node) { return node.global_rect().pos + node.global_rect().size * 0.5; }

void paste(eng::Image& to, eng::Vec2 at, const eng::Image& from, eng::Rect cell) {
  for (int y = 0; y < static_cast<int>(cell.size.y); ++y) {
    for (int x = 0; x < static_cast<int>(cell.size.x); ++x) {
      to.set_pixel(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y,
                   from.pixel(static_cast<int>(cell.pos.x) + x, static_cast<int>(cell.pos.y) + y));
    }
  }
}

std::string shot_path(const std::string& file) {
  std::filesystem::create_directories(TM_TEST_SHOT_DIR);
  return std::string(TM_TEST_SHOT_DIR) + "/" + file;
}

// Whole menus: English and Russian on the desktop, the browser's without Quit, and a debug build's
// with the testers' panel.
TEST(MenuGallery, TheMenuInEachLanguageAndBuild) {
  const struct {
    const char* file;
    const char* locale;
    bool web;
    bool debug;
  } menus[] = {
      {"menu_en.png", "en", false, false},
      {"menu_ru.png", "ru", false, false},
      {"menu_web.png", "en", true, false},
      {"menu_debug_ru.png", "ru", false, true},
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.file);
    MenuWorld w;
    w.language->set_locale(m.locale);
    eng::System::set_feature_for_tests("web", m.web);
    eng::System::set_feature_for_tests("debug", m.debug);
    // A player who has been here before: the best endless day shows beside Endless.
    game::ConfigStorage::save_best_endless_day(12);
    w.start_on(Transitions::MENU_SCREEN);
    w.harness.move(AWAY);
    w.run_until(w.now() + 1.5);
    EXPECT_TRUE(w.harness.save_frame(shot_path(m.file)));
  }
}

// The ring on the button a key would press, once the keys are in use; in both languages, on the
// menu and on its settings card.
TEST(MenuGallery, TheKeyFocusRing) {
  for (const char* locale : {"en", "ru"}) {
    MenuWorld w;
    w.language->set_locale(locale);
    w.start_on(Transitions::MENU_SCREEN);
    w.harness.move(AWAY);
    w.run_until(w.now() + 1.5);
    const auto press = [&w](int key) {
      w.tree().push_input(eng::InputEvent::key_event(key, true));
      w.tree().push_input(eng::InputEvent::key_event(key, false));
      w.run_until(w.now() + 0.1);
    };
    press(eng::InputEvent::KEY_DOWN);
    EXPECT_TRUE(w.harness.save_frame(shot_path(std::string("menu_focus_") + locale + ".png")));
    // Down to the gear, Enter opens the settings card; the card takes the keys.
    for (int i = 0; i < 4; ++i) press(eng::InputEvent::KEY_DOWN);
    press(eng::InputEvent::KEY_RETURN);
    w.run_until(w.now() + 1.0);
    press(eng::InputEvent::KEY_DOWN);
    EXPECT_TRUE(w.harness.save_frame(shot_path(std::string("settings_focus_") + locale + ".png")));
  }
}

// Columns: at rest, Endless under the pointer, Endless held down, Endless half-way through its
// squash, and the gear under the pointer and squashed; rows: English, Russian. The disabled look is
// on every column: Continue and Story wait for their modes.
TEST(MenuGallery, EveryButtonLookOnASheet) {
  const char* locales[] = {"en", "ru"};
  // Four clipboards, then a narrower column for the gear's two looks.
  constexpr int CLIPBOARDS = 4;
  const eng::Rect gear_cell{{1280 - 200, 0}, {200, 160}};
  eng::Image sheet(static_cast<int>(CLIPBOARD.size.x) * CLIPBOARDS + static_cast<int>(gear_cell.size.x),
                   static_cast<int>(CLIPBOARD.size.y) * 2);
  for (int row = 0; row < 2; ++row) {
    auto cell = [&](int column) {
      return eng::Vec2{CLIPBOARD.size.x * column, CLIPBOARD.size.y * row};
    };
    {
      MenuWorld w;
      w.language->set_locale(locales[row]);
      w.start_on(Transitions::MENU_SCREEN);
      auto* endless = w.menu()->find<GameButton>(MenuScreen::ENDLESS_MODE_BUTTON);
      ASSERT_NE(endless, nullptr);
      w.harness.move(AWAY);
      paste(sheet, cell(0), w.harness.frame(), CLIPBOARD);
      w.harness.move(centre(*endless));
      paste(sheet, cell(1), w.harness.frame(), CLIPBOARD);
      w.harness.press(centre(*endless));
      paste(sheet, cell(2), w.harness.frame(), CLIPBOARD);
      w.harness.move(AWAY);
      w.harness.release(AWAY);
      // Half-way through the squash, before the cover it asked for shows.
      w.harness.click(centre(*endless));
      w.harness.step(3, 0.05);
      paste(sheet, cell(3), w.harness.frame(), CLIPBOARD);
      EXPECT_TRUE(w.menu()->has_started_day());
    }
    // The gear in a menu of its own: once squashed it opens the settings card over the menu.
    MenuWorld w;
    w.language->set_locale(locales[row]);
    w.start_on(Transitions::MENU_SCREEN);
    auto* gear = w.menu()->find<game::SettingsButtonObject>(MenuScreen::SETTINGS_BUTTON);
    ASSERT_NE(gear, nullptr);
    w.harness.move(centre(*gear->picture_button()));
    paste(sheet, cell(4), w.harness.frame(), gear_cell);
    w.harness.click(centre(*gear->picture_button()));
    w.harness.step(2, 0.05);
    paste(sheet, cell(4) + eng::Vec2{0, 180}, w.harness.frame(), gear_cell);
  }
  EXPECT_TRUE(sheet.save_png(shot_path("menu_buttons.png")));
}

}  // namespace
}  // namespace menu_test
