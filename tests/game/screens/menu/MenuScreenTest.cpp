// The main menu as a player meets it: what it shows on each kind of build, and that a visit starts
// one day however the presses come.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/System.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/global/debug/DebugOptions.hpp"
#include "game/screens/menu/debug_panel/MenuDebugPanelObject.hpp"
#include "support/MenuWorld.hpp"

namespace menu_test {
namespace {

using game::GameButton;
using game::MenuDebugPanelObject;

GameButton* button(MenuWorld& w, const char* name) { return w.menu()->find<GameButton>(name); }
eng::Vec2 centre(const eng::Node& node) { return node.global_rect().pos + node.global_rect().size * 0.5; }

// What each kind of build shows: Quit only outside the browser, the debug panel only with the
// "debug" feature; with no save Continue stands disabled. (The links: tests/game/common/widgets/feedback_request.)
TEST(MenuScreen, SetUpShowsWhatTheBuildHas) {
  const struct {
    const char* build;
    bool web;
    bool debug;
  } builds[] = {{"desktop release", false, false}, {"browser", true, false}, {"desktop debug", false, true}};
  for (const auto& b : builds) {
    SCOPED_TRACE(b.build);
    MenuWorld w;
    eng::System::set_feature_for_tests("web", b.web);
    eng::System::set_feature_for_tests("debug", b.debug);
    w.start_on(Transitions::MENU_SCREEN);
    ASSERT_NE(w.menu(), nullptr);
    EXPECT_EQ(button(w, MenuScreen::QUIT_BUTTON)->visible, !b.web);
    EXPECT_EQ(w.menu()->debug_panel() != nullptr, b.debug);
    EXPECT_EQ(w.menu()->find_node(MenuDebugPanelObject::KIND) != nullptr, b.debug);
    for (const char* waiting : {MenuScreen::CONTINUE_BUTTON}) {
      EXPECT_TRUE(button(w, waiting)->disabled) << waiting;
      EXPECT_TRUE(button(w, waiting)->visible) << waiting;
    }
    EXPECT_FALSE(button(w, MenuScreen::STORY_MODE_BUTTON)->disabled);
    EXPECT_FALSE(button(w, MenuScreen::ENDLESS_MODE_BUTTON)->disabled);
    EXPECT_EQ(w.sound->music_track(), game::SoundSingleton::MUSIC_MENU_MAIN);
    EXPECT_EQ(w.menu()->find<eng::Label>(MenuScreen::TITLE_LABEL)->shown_text(), "Tallowmere");
  }
}

// Presses that reach the menu's handlers directly, past the buttons' own locks and the
// transition's shield: the menu itself lets one start through per visit. A start the transition
// would drop does not count, so the next press can still start the day.
TEST(MenuScreen, StartsOneDayPerVisitHoweverThePressesCome) {
  const struct {
    const char* how;
    bool debug;
    // Each step: a press, then how long the game runs on.
    std::vector<std::pair<const char*, double>> presses;
    int started_day;
  } patterns[] = {
      {"two presses in one frame", false, {{MenuScreen::ENDLESS_MODE_BUTTON, 0.0}, {MenuScreen::ENDLESS_MODE_BUTTON, 0.0}}, 1},
      {"a second press 0.2 s later", false, {{MenuScreen::ENDLESS_MODE_BUTTON, 0.2}, {MenuScreen::ENDLESS_MODE_BUTTON, 0.0}}, 1},
      {"a second press after the button sprang back", false,
       {{MenuScreen::ENDLESS_MODE_BUTTON, 0.5}, {MenuScreen::ENDLESS_MODE_BUTTON, 0.0}}, 1},
      {"the debug panel's start after Endless", true,
       {{MenuScreen::ENDLESS_MODE_BUTTON, 0.05}, {MenuDebugPanelObject::START_ENDLESS_BUTTON, 0.0}}, 1},
      {"Endless after the debug panel's start at day 7", true,
       {{MenuDebugPanelObject::START_ENDLESS_BUTTON, 0.05}, {MenuScreen::ENDLESS_MODE_BUTTON, 0.0}}, 7},
  };
  for (const auto& p : patterns) {
    SCOPED_TRACE(p.how);
    MenuWorld w;
    eng::System::set_feature_for_tests("debug", p.debug);
    w.start_on(Transitions::MENU_SCREEN);
    if (p.debug) w.menu()->debug_panel()->set_chosen_day(7);
    for (const auto& [name, wait] : p.presses) {
      w.menu()->find_deep<GameButton>(name)->pressed.emit();
      w.run_until(w.now() + wait);
    }
    EXPECT_TRUE(w.menu()->has_started_day());
    w.settle();
    EXPECT_EQ(w.day(), p.started_day);
    EXPECT_EQ(w.finished.size(), 1u);
    ASSERT_EQ(w.setups.size(), 1u);
    EXPECT_EQ(w.setups[0].kind, Transitions::BABY_MATCH_SCREEN);
  }
}

TEST(MenuScreen, StartDroppedByTheTransitionLeavesTheVisitFreeToStart) {
  MenuWorld w;
  w.start_on(Transitions::MENU_SCREEN);
  // A fade already under way (as when the menu is set up behind the fade that brought it).
  w.transitions->change_scene_fade_out_fade_in(Transitions::MENU_SCREEN);
  button(w, MenuScreen::ENDLESS_MODE_BUTTON)->pressed.emit();
  EXPECT_FALSE(w.menu()->has_started_day());
  EXPECT_EQ(w.slot(), nullptr);
  w.settle();
  // The fade set up a new menu; a press there starts the day.
  w.setups.clear();
  w.harness.click(centre(*button(w, MenuScreen::ENDLESS_MODE_BUTTON)));
  EXPECT_TRUE(w.menu()->has_started_day());
  w.settle();
  EXPECT_EQ(w.day(), 1);
  ASSERT_EQ(w.setups.size(), 1u);
}

// The player's own clicks: the debug panel's toggle reaches the match screen's switch, Quit asks
// the program to end, and Endless squashes the button and slides the cover up into day 1.
TEST(MenuScreen, ClicksReachTheirButtons) {
  MenuWorld w;
  eng::System::set_feature_for_tests("debug", true);
  w.start_on(Transitions::MENU_SCREEN);
  auto* toggle = w.menu()->debug_panel()->find<eng::ToggleButton>(MenuDebugPanelObject::CORRECT_COT_TOGGLE);
  game::DebugOptions::show_correct_baby = false;
  w.harness.click(centre(*toggle));
  EXPECT_TRUE(game::DebugOptions::show_correct_baby);
  w.harness.click(centre(*toggle));
  EXPECT_FALSE(game::DebugOptions::show_correct_baby);

  // Below 1 the day stays 1.
  auto* down = w.menu()->debug_panel()->find<eng::Button>(MenuDebugPanelObject::DAY_DOWN_BUTTON);
  w.harness.click(centre(*down));
  EXPECT_EQ(w.menu()->debug_panel()->chosen_day(), 1);

  // Quit ends the program after the frame.
  w.harness.click(centre(*button(w, MenuScreen::QUIT_BUTTON)));
  EXPECT_TRUE(eng::System::quit_requested());
  eng::System::reset_quit_for_tests();

  GameButton* endless = button(w, MenuScreen::ENDLESS_MODE_BUTTON);
  w.harness.click(centre(*endless));
  w.run_until(w.now() + 0.1);
  EXPECT_TRUE(endless->disabled);
  EXPECT_LT(endless->scale.x, 1.0);
  w.settle();
  EXPECT_EQ(w.day(), 1);
  ASSERT_NE(w.slot(), nullptr);
  EXPECT_NE(w.slot()->letter, nullptr);
}

// Rows share their width among the buttons they show: a button that grew after its set-up still
// squashes about its own centre.
TEST(GameButtonInARow, SquashesAboutItsCentreAfterTheRowReshares) {
  MenuWorld w;
  w.start_on(Transitions::MENU_SCREEN);
  auto* row = w.menu()->add<eng::HBox>();
  row->position = {100, 600};
  row->size = {400, 60};
  row->separation = 10;
  std::vector<GameButton*> buttons;
  for (int i = 0; i < 2; ++i) {
    buttons.push_back(dynamic_cast<GameButton*>(row->add_child(eng::Layout::factory().create(GameButton::KIND))));
    ASSERT_NE(buttons.back(), nullptr);
  }
  w.harness.step(1, 0.0);
  buttons[1]->visible = false;
  w.harness.step(1, 0.0);
  ASSERT_DOUBLE_EQ(buttons[0]->size.x, 400.0);
  const eng::Vec2 resting = centre(*buttons[0]);
  w.harness.click(resting);
  w.run_until(w.now() + 0.15);
  ASSERT_LT(buttons[0]->scale.x, 0.95);
  EXPECT_NEAR(centre(*buttons[0]).x, resting.x, 0.5);
  EXPECT_NEAR(centre(*buttons[0]).y, resting.y, 0.5);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// The keys walk the menu's buttons in their order from Endless, skipping what cannot be pressed
// and stopping at either end; the ring shows only once a key is used, and a pointer press puts
// it away again.
TEST(MenuKeys, FocusWalksTheButtonsInOrderAndEnterPressesIt) {
  MenuWorld w;
  w.start_on(Transitions::MENU_SCREEN);
  w.settle();
  auto* focus = w.menu()->find<eng::KeyFocus>("KeyFocus");
  ASSERT_NE(focus, nullptr);
  auto named = [&w](const char* name) { return w.menu()->find_deep<eng::BaseButton>(name); };
  auto press = [&w](int key) {
    w.tree().push_input(eng::InputEvent::key_event(key, true));
    w.tree().push_input(eng::InputEvent::key_event(key, false));
    w.run_until(w.now() + 0.05);
  };
  EXPECT_EQ(focus->focused(), named("EndlessModeButton"));
  EXPECT_FALSE(focus->ring_shown());
  const struct {
    int key;
    const char* focused;
  } walk[] = {
      {eng::InputEvent::KEY_UP, "StoryModeButton"},
      // Continue waits for a saved story: the walk stays on Story.
      {eng::InputEvent::KEY_UP, "StoryModeButton"},
      {eng::InputEvent::KEY_DOWN, "EndlessModeButton"},
      {eng::InputEvent::KEY_TAB, "FeedbackButton"},
      {eng::InputEvent::KEY_LEFT, "EndlessModeButton"},
  };
  for (const auto& step : walk) {
    press(step.key);
    // A build without a feedback form has no button for one: the walk goes on to Quit.
    const char* expected = std::string(step.focused) == "FeedbackButton" && !named("FeedbackButton")->is_visible_in_tree()
                               ? "QuitButton"
                               : step.focused;
    EXPECT_EQ(focus->focused(), named(expected)) << expected;
  }
  EXPECT_TRUE(focus->ring_shown());
  w.harness.click({40, 700});
  w.run_until(w.now() + 0.05);
  EXPECT_FALSE(focus->ring_shown());
  press(eng::InputEvent::KEY_RETURN);
  w.settle();
  EXPECT_NE(BabyMatchScreen::day_data, nullptr) << "Enter on Endless starts the shift";
}

}  // namespace
}  // namespace menu_test
