/*
 * These tests drive the settings popup of the main menu through real pointer and key input and
 * read back its state, its visibility and its closed signal. PopupWorld puts a plain button on the
 * screen beneath, so a test can tell whether a press was held back by the popup or went through
 * it. Time moves only when a test runs the world on, so a test can stop part way through the
 * opening. The last test saves pictures in two languages and compares nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"
#include "support/SettingsWorld.hpp"

namespace settings_test {
namespace {

using game::SettingsPopupObject;
using State = SettingsPopupObject::State;

// The main menu's card: a screen beneath with a button of its own, and the popup over it.
struct PopupWorld : SettingsWorld {
  PopupWorld() {
    start_on("SplashScreen");
    add_ward_backdrop();
    beneath = tree().current_screen()->add<eng::Button>();
    beneath->size = {200, 60};
    beneath->position = {40, 40};
    beneath->pressed.connect(beneath, [this] { ++beneath_presses; });
    // The popup is built from layout data by its kind name. The screen then owns it, and the popup
    // member only points to it.
    auto node = eng::Layout::build(nlohmann::json::parse(R"({"kind": "SettingsPopupObject", "z": 10})"));
    popup = dynamic_cast<SettingsPopupObject*>(tree().current_screen()->add_child(std::move(node)));
    popup->on_closed.connect(popup, [this] { ++closed; });
    // One frame of zero length runs before a test reads or clicks anything, and it uses up none of
    // the time that the tests measure.
    harness.step(1, 0.0);
  }
  // Opening takes time, so this runs the world on by exactly OPEN_TIME and the caller finds the
  // state OPEN. A test that needs the popup half open calls popup->open() itself.
  void open() {
    popup->open();
    run_until(now() + SettingsPopupObject::OPEN_TIME);
  }
  SettingsMenuObject* menu() const { return popup->settings_menu(); }

  eng::Button* beneath = nullptr;
  int beneath_presses = 0;
  SettingsPopupObject* popup = nullptr;
  int closed = 0;
};

TEST(SettingsPopup, ShowsTheCardWithoutItsDayButtonsCentredAndOutOfTheWayWhenClosed) {
  PopupWorld w;
  EXPECT_FALSE(w.popup->visible);
  // This press proves that a closed popup lets input through. It also sets the count to 1, the
  // value it must still have after the press made while the popup is open.
  w.click(w.beneath);
  EXPECT_EQ(w.beneath_presses, 1);
  w.open();
  EXPECT_EQ(w.popup->state(), State::OPEN);
  EXPECT_FALSE(w.menu()->continue_button()->visible);
  EXPECT_FALSE(w.menu()->back_to_menu_button()->visible);
  const eng::Rect card = w.menu()->global_rect();
  EXPECT_NEAR(card.center().x, 640.0, 1e-9);
  EXPECT_NEAR(card.center().y, 360.0, 1e-9);
  // The close button hangs on the card's top-right corner.
  const eng::Rect close = w.popup->find<eng::TextureButton>(SettingsPopupObject::CLOSE_BUTTON)->global_rect();
  // The three checks pin the corner together: the button's centre lies on the card, its right edge
  // is less than 40 short of the card's right edge or past it, and its top is less than 40 below
  // the card's top.
  EXPECT_TRUE(card.contains(close.center()));
  EXPECT_GT(close.end().x, card.end().x - 40.0);
  EXPECT_LT(close.pos.y, card.pos.y + 40.0);
  // While open the screen beneath takes no press.
  w.click(w.beneath);
  EXPECT_EQ(w.beneath_presses, 1);
}

TEST(SettingsPopup, ClosesByAPressBesideTheCardItsCloseButtonOrEscOnly) {
  using Act = std::function<void(PopupWorld&)>;
  // The first point, (100, 600), misses the button beneath, which covers x 40 to 240 and y 40 to
  // 100, so closing by that press cannot add to beneath_presses. The rim point is measured from
  // the card's own corner and so moves with the card.
  const struct {
    const char* what;
    Act act;
    bool closes;
  } cases[] = {
      {"press beside the card", [](PopupWorld& w) { w.harness.click({100, 600}); }, true},
      {"close button",
       [](PopupWorld& w) { w.click(w.popup->find<eng::TextureButton>(SettingsPopupObject::CLOSE_BUTTON)); }, true},
      {"Esc", [](PopupWorld& w) { w.press_key(eng::InputEvent::KEY_ESCAPE); }, true},
      {"press on the card's own rim",
       [](PopupWorld& w) { w.harness.click(w.menu()->global_rect().pos + eng::Vec2{20, 300}); }, false},
      {"a toggle",
       [](PopupWorld& w) { w.click(w.part<eng::ToggleButton>(w.menu(), SettingsMenuObject::MUSIC_TOGGLE)); }, false},
      {"another key", [](PopupWorld& w) { w.press_key('q'); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world, so both counters start at 0 and no state carries over from the
    // case before.
    PopupWorld w;
    w.open();
    c.act(w);
    w.run_until(w.now() + 0.5);
    EXPECT_EQ(w.popup->state(), c.closes ? State::CLOSED : State::OPEN);
    EXPECT_EQ(w.popup->visible, !c.closes);
    EXPECT_EQ(w.closed, c.closes ? 1 : 0);
    // Closed, the screen beneath answers again.
    w.click(w.beneath);
    EXPECT_EQ(w.beneath_presses, c.closes ? 1 : 0);
  }
}

// Esc during the opening closes at once from where the opening stood; the card never ends up
// open and invisible.
TEST(SettingsPopup, EscDuringTheOpeningClosesIt) {
  PopupWorld w;
  w.popup->open();
  // The opening has begun but is not finished here, which is why the test does not use w.open().
  w.run_until(w.now() + 0.1);
  w.press_key(eng::InputEvent::KEY_ESCAPE);
  w.run_until(w.now() + 0.5);
  EXPECT_EQ(w.popup->state(), State::CLOSED);
  EXPECT_FALSE(w.popup->visible);
  EXPECT_EQ(w.closed, 1);
  // Opening again after the interrupted one must reach full opacity, so nothing of the broken-off
  // fade may remain.
  w.open();
  EXPECT_EQ(w.popup->state(), State::OPEN);
  EXPECT_FLOAT_EQ(w.popup->modulate.a, 1.0f);
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

TEST(SettingsGallery, PopupOpeningAndOpenInBothLanguages) {
  for (const char* locale : {"en", "ru"}) {
    PopupWorld w;
    w.language->set_locale(locale);
    w.popup->open();
    w.run_until(w.now() + 0.1);
    w.shot(std::string("popup_opening_") + locale + ".png");
    w.run_until(w.now() + 0.15);
    // The pointer rests on the close button and one zero-length frame follows, so the picture is
    // taken with the button under the pointer.
    w.harness.move(w.centre(w.popup->find<eng::TextureButton>(SettingsPopupObject::CLOSE_BUTTON)));
    w.harness.step(1, 0.0);
    w.shot(std::string("popup_open_") + locale + ".png");
  }
}

}  // namespace
}  // namespace settings_test
