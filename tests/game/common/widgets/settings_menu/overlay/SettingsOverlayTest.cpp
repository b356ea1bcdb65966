#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/SoundPlayer.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "support/SettingsWorld.hpp"

namespace settings_test {
namespace {

using game::GameButton;
using State = SettingsOverlayObject::State;

class SettingsOverlayTest : public ::testing::Test, public OverlayWorld {};

// The two steps come one after the other: first only the blackout darkens, with the card still
// out of sight; then the card comes down, drawing back a little before it falls into place.
TEST_F(SettingsOverlayTest, OpensBlackoutFirstThenTheCard) {
  const double t0 = real_now();
  overlay->appear();
  EXPECT_EQ(overlay->state(), State::OPENING);
  EXPECT_TRUE(tree().paused());
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(blackout_alpha(), 0.0f);
  EXPECT_DOUBLE_EQ(menu_y(), hidden_y());

  run_real_until(t0 + 0.25);
  EXPECT_GT(blackout_alpha(), 0.0f);
  // Cubic ease-in: slow at first.
  EXPECT_LT(blackout_alpha(), 0.5f);
  EXPECT_DOUBLE_EQ(menu_y(), hidden_y());
  run_real_until(t0 + 0.5);
  EXPECT_FLOAT_EQ(blackout_alpha(), 1.0f);
  EXPECT_DOUBLE_EQ(menu_y(), hidden_y());
  run_real_until(t0 + 0.55);
  EXPECT_LT(menu_y(), hidden_y());
  run_real_until(t0 + 0.9);
  EXPECT_GT(menu_y(), hidden_y());
  EXPECT_LT(menu_y(), open_y());
  EXPECT_EQ(overlay->state(), State::OPENING);
  run_real_until(t0 + 1.0);
  EXPECT_DOUBLE_EQ(menu_y(), open_y());
  EXPECT_EQ(overlay->state(), State::OPEN);
  EXPECT_TRUE(tree().paused());
}

// Continue: the blackout clears first, then the card leaves upwards; the day goes on 1.0 s after
// the press, not before.
TEST_F(SettingsOverlayTest, ContinueClearsTheBlackoutThenLiftsTheCardThenResumes) {
  open();
  int resumed = 0;
  overlay->on_resumed.connect(overlay, [&] {
    ++resumed;
    EXPECT_FALSE(tree().paused());
  });
  const double t0 = real_now();
  click(menu()->continue_button());
  EXPECT_EQ(overlay->state(), State::CLOSING);
  const struct {
    double at;
    double alpha_low, alpha_high;
    bool card_in_place;
    bool paused;
  } checks[] = {
      {0.25, 0.5, 0.99, true, true},
      {0.5, 0.0, 0.0, true, true},
      {0.75, 0.0, 0.0, false, true},
      {0.95, 0.0, 0.0, false, true},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.at);
    run_real_until(t0 + c.at);
    EXPECT_GE(blackout_alpha(), c.alpha_low);
    EXPECT_LE(blackout_alpha(), c.alpha_high);
    EXPECT_EQ(menu_y() == open_y(), c.card_in_place);
    EXPECT_EQ(tree().paused(), c.paused);
    EXPECT_TRUE(overlay->visible);
    EXPECT_EQ(resumed, 0);
  }
  run_real_until(t0 + 1.0);
  EXPECT_FALSE(tree().paused());
  EXPECT_FALSE(overlay->visible);
  EXPECT_EQ(overlay->state(), State::HIDDEN);
  EXPECT_DOUBLE_EQ(menu_y(), hidden_y());
  EXPECT_EQ(resumed, 1);
}

// The day timer and the table's animations stand still from the first frame of the opening to
// the last of the closing, then go on where they stood.
TEST_F(SettingsOverlayTest, TheDayStandsStillUntilTheOverlayIsHidden) {
  run_until(now() + 1.0);
  const double left = day_timer->time_left();
  const double x = mover->position.x;
  const double game_time = now();
  const double t0 = real_now();
  overlay->appear();
  bool pressed_continue = false;
  while (overlay->state() != State::HIDDEN || !pressed_continue) {
    harness.step(1, DT);
    if (overlay->state() == State::OPEN && !pressed_continue) {
      press_key(eng::InputEvent::KEY_ESCAPE);
      pressed_continue = true;
    }
    if (overlay->state() == State::HIDDEN) break;
    ASSERT_DOUBLE_EQ(day_timer->time_left(), left) << "at " << real_now() - t0;
    ASSERT_DOUBLE_EQ(mover->position.x, x) << "at " << real_now() - t0;
    ASSERT_DOUBLE_EQ(now(), game_time);
  }
  EXPECT_NEAR(real_now() - t0, 2.0, EPS);
  harness.step(1, DT);
  EXPECT_NEAR(day_timer->time_left(), left - DT, 1e-9);
  EXPECT_GT(mover->position.x, x);
}

// Back to menu: the holder hears it while the game is still paused and stops its day there;
// then the clock runs again at once and the cover comes 0.3 s later. A timeout of the day that
// falls after the press finds the holder already stopped.
TEST_F(SettingsOverlayTest, BackToMenuLetsTheHolderStopBeforeTheClockRunsAgain) {
  open();
  day_timer->start(0.1);
  bool stopped = false;
  bool paused_when_told = false;
  int handled_timeouts = 0;
  int timeouts = 0;
  overlay->on_back_to_menu.connect(screen, [&] {
    paused_when_told = tree().paused();
    stopped = true;
  });
  day_timer->timeout.connect(screen, [&] {
    ++timeouts;
    if (!stopped) ++handled_timeouts;
  });
  const double t0 = now();
  click(menu()->back_to_menu_button());
  EXPECT_TRUE(paused_when_told);
  EXPECT_FALSE(tree().paused());
  EXPECT_EQ(overlay->state(), State::LEAVING);
  EXPECT_TRUE(transitions->is_transition_running());

  // Neither Continue nor Esc brings the day back now.
  click(menu()->continue_button());
  press_key(eng::InputEvent::KEY_ESCAPE);
  EXPECT_EQ(overlay->state(), State::LEAVING);
  EXPECT_FALSE(tree().paused());

  run_until(t0 + 0.25);
  EXPECT_FALSE(cover()->visible);
  EXPECT_TRUE(screen->visible);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(handled_timeouts, 0);
  // The overlay stays as it was under the coming cover.
  EXPECT_TRUE(overlay->visible);
  EXPECT_FLOAT_EQ(blackout_alpha(), 1.0f);
  EXPECT_DOUBLE_EQ(menu_y(), open_y());
  run_until(t0 + 0.3);
  EXPECT_TRUE(cover()->visible);
  EXPECT_FALSE(screen->visible);
  run_until(t0 + 1.3);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].kind, shell_test::Transitions::MENU_SCREEN);
  EXPECT_NEAR(setups[0].at, t0 + 1.3, EPS);
}

// What Esc and a lost focus do in each state of the day and of the overlay. On the day's results
// Esc still opens it (the way to leave after a day); a lost focus does not (nothing runs on).
TEST(SettingsOverlayKeys, EscOpensDuringADayAndOnItsResultsAFocusLossOnlyDuringADay) {
  using Act = std::function<void(OverlayWorld&)>;
  const Act esc = [](OverlayWorld& w) { w.press_key(eng::InputEvent::KEY_ESCAPE); };
  const Act focus_lost = [](OverlayWorld& w) { w.focus(false); };
  const Act nothing = [](OverlayWorld&) {};
  const struct {
    const char* what;
    Act arrange;
    Act act;
    State after;
  } cases[] = {
      {"Esc during a day", nothing, esc, State::OPENING},
      {"focus lost during a day", nothing, focus_lost, State::OPENING},
      {"another key", nothing, [](OverlayWorld& w) { w.press_key('p'); }, State::HIDDEN},
      {"Esc let go, never pressed",
       nothing,
       [](OverlayWorld& w) {
         w.harness.app().inject(eng::InputEvent::key_event(eng::InputEvent::KEY_ESCAPE, false));
         w.harness.step(1, 0.0);
       },
       State::HIDDEN},
      {"Esc once the results show", [](OverlayWorld& w) { w.overlay->day_running = [] { return false; }; }, esc,
       State::OPENING},
      {"focus lost once the results show",
       [](OverlayWorld& w) { w.overlay->day_running = [] { return false; }; }, focus_lost, State::HIDDEN},
      {"Esc during a transition", [](OverlayWorld& w) { w.transitions->change_scene_game_to_menu(); }, esc,
       State::HIDDEN},
      {"focus lost during a transition", [](OverlayWorld& w) { w.transitions->change_scene_game_to_menu(); },
       focus_lost, State::HIDDEN},
      {"Esc while open", [](OverlayWorld& w) { w.open(); }, esc, State::CLOSING},
      {"focus lost while open", [](OverlayWorld& w) { w.open(); }, focus_lost, State::OPEN},
      {"Esc while opening", [](OverlayWorld& w) { w.overlay->appear(); }, esc, State::OPENING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OverlayWorld world;
    c.arrange(world);
    c.act(world);
    EXPECT_EQ(world.overlay->state(), c.after);
    const bool held = c.after != State::HIDDEN;
    EXPECT_EQ(world.tree().paused(), held);
  }
}

// The player switches away while the card is leaving: once it has left, the overlay comes back
// by itself instead of letting the day run unseen.
TEST_F(SettingsOverlayTest, FocusLostWhileClosingOpensAgainOnceClosed) {
  open();
  int resumed = 0;
  overlay->on_resumed.connect(overlay, [&] { ++resumed; });
  const double t0 = real_now();
  press_key(eng::InputEvent::KEY_ESCAPE);
  run_real_until(t0 + 0.5);
  focus(false);
  EXPECT_EQ(overlay->state(), State::CLOSING);
  run_real_until(t0 + 1.0);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(overlay->state(), State::OPENING);
  EXPECT_TRUE(tree().paused());
  focus(true);
  run_real_until(t0 + 2.0);
  EXPECT_EQ(overlay->state(), State::OPEN);
}

// The gear of the match screen opens the overlay once its squash is over, and the game buttons in
// the card answer presses while the game is paused.
TEST_F(SettingsOverlayTest, TheSettingsGearOpensItAndTheCardTakesPressesWhilePaused) {
  auto gear_node = eng::Layout::factory().create(game::SettingsButtonObject::KIND);
  gear_node->position = {1160, 24};
  auto* gear = dynamic_cast<game::SettingsButtonObject*>(screen->add_child(std::move(gear_node)));
  gear->on_click.connect(overlay, [this] { overlay->appear(); });
  const double t0 = now();
  click(gear->picture_button());
  run_until(t0 + 0.1);
  EXPECT_EQ(overlay->state(), State::HIDDEN);
  // The game clock stops in the frame that opens the overlay.
  while (overlay->state() == State::HIDDEN && now() < t0 + 1.0) harness.step(1, DT);
  EXPECT_EQ(overlay->state(), State::OPENING);
  EXPECT_NEAR(now(), t0 + 0.15, EPS);
  run_real_until(real_now() + 1.0);
  ASSERT_EQ(overlay->state(), State::OPEN);
  language->set_locale("en");
  click(part<GameButton>(menu(), SettingsMenuObject::LANGUAGE_BUTTON));
  EXPECT_EQ(language->chosen_locale(), "ru");
  EXPECT_TRUE(tree().paused());
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

// The table's own sounds (the clock's ticking, the babies' babble) stand still with the game
// while the overlay is open and go on after Continue; clicks and the music play on.
TEST(SettingsOverlaySounds, TheTablesSoundsStandStillWhileTheMusicPlaysOn) {
  OverlayWorld w;
  w.sound->play_game_music();
  const struct {
    const char* what;
    bool pause_with_game;
    bool under_the_overlay;
    bool started_while_paused;
    bool held;
  } cases[] = {
      {"a ticking clock on the table", true, false, false, true},
      {"one started while the overlay is open", true, false, true, true},
      {"a click", false, false, false, false},
      {"a sound of the overlay itself", true, true, false, false},
  };
  std::vector<eng::SoundPlayer*> players;
  for (const auto& c : cases) {
    eng::Node* holder = c.under_the_overlay ? static_cast<eng::Node*>(w.overlay) : w.screen;
    auto* player = holder->add<eng::SoundPlayer>();
    player->sound = game::GameButton::CLICK_SOUND;
    player->loop = true;
    player->pause_with_game = c.pause_with_game;
    if (!c.started_while_paused) player->play();
    players.push_back(player);
  }
  w.open();
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (cases[i].started_while_paused) players[i]->play();
  }
  w.harness.step(2, DT);
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_TRUE(players[i]->is_playing());
    EXPECT_EQ(players[i]->is_held(), cases[i].held);
  }
  EXPECT_TRUE(w.mixer.is_music_playing());
  w.press_key(eng::InputEvent::KEY_ESCAPE);
  w.run_real_until(w.real_now() + 1.0);
  ASSERT_FALSE(w.tree().paused());
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_TRUE(players[i]->is_playing());
    EXPECT_FALSE(players[i]->is_held());
  }
}

}  // namespace
}  // namespace settings_test
