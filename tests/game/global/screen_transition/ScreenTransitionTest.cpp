/*
 * Plays the shell's screen transitions on a simulated clock and checks when each stage happens and
 * what is left on screen. A test puts a screen up with start_on, makes a request and calls
 * run_until, which takes an absolute time and can run a probe as the frames pass. The results are
 * read from the shared lists setups and finished, which record the new screens and the end events,
 * and from the fade, cover and shield nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.hpp"
#include "support/ShellWorld.hpp"

namespace shell_test {
namespace {

class ScreenTransitionTest : public ::testing::Test, public ShellWorld {};

TEST_F(ScreenTransitionTest, FadeSetsTheNextScreenUpWhileClearingAndTellsAfterwards) {
  for (const char* to : {Transitions::MENU_SCREEN, Transitions::BABY_MATCH_SCREEN}) {
    SCOPED_TRACE(to);
    start_on("SplashScreen");
    finished.clear();
    // The clock runs on between the two rounds, so times are measured from here.
    const double t0 = now();
    eng::Node* rect = part(Transitions::FADE_RECT);
    transitions->change_scene_fade_out_fade_in(to);
    EXPECT_TRUE(rect->visible);
    // Stays at -1 if the fade never turns opaque, which fails the time check below.
    double darkest_at = -1.0;
    run_until(t0 + 2.0, [&] {
      if (darkest_at < 0.0 && rect->modulate.a >= 1.0f) darkest_at = now();
    });
    EXPECT_NEAR(darkest_at - t0, Transitions::FADE_DURATION, EPS);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].kind, to);
    // The new screen is set up at the darkest moment, one fade duration in; the end event comes
    // after a second one.
    EXPECT_NEAR(setups[0].at - t0, Transitions::FADE_DURATION, EPS);
    EXPECT_TRUE(setups[0].during_fade_from_black);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0] - t0, 2 * Transitions::FADE_DURATION, EPS);
    auto* screen = dynamic_cast<ProbeScreen*>(tree().current_screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(screen->heard_at, finished[0], EPS);
    EXPECT_FALSE(screen->heard_during_clip);
    EXPECT_FALSE(rect->visible);
    EXPECT_EQ(transitions->current_screen_kind(), to);
  }
}

TEST_F(ScreenTransitionTest, FadeRunsFromAnyScreenToAnyScreen) {
  start_on(Transitions::BABY_MATCH_SCREEN);
  transitions->change_scene_fade_out_fade_in("EndingSlideScreen");
  run_until(1.0);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].kind, "EndingSlideScreen");
  EXPECT_EQ(finished.size(), 1u);
}

// The service lives for the whole run: however many transitions it has played, it holds no task
// or tween of one that has ended.
TEST_F(ScreenTransitionTest, EndedTransitionsLeaveNothingBehind) {
  start_on(Transitions::MENU_SCREEN);
  for (int round = 0; round < 3; ++round) {
    // Each wait outlasts its transition, 2.5 s against the cover's 2.05 s, because a request made
    // too early would be dropped.
    transitions->change_scene_menu_to_game();
    run_until(now() + 2.5);
    transitions->change_scene_fade_out_fade_in(Transitions::BABY_MATCH_SCREEN);
    run_until(now() + 1.5);
    transitions->change_scene_game_to_menu();
    run_until(now() + 2.5);
    ASSERT_EQ(transitions->current_screen_kind(), Transitions::MENU_SCREEN) << "round " << round;
  }
  EXPECT_EQ(finished.size(), 9u);
  EXPECT_EQ(transitions->held_task_count(), 0u);
  // The clip player keeps its current clip's tween.
  EXPECT_LE(transitions->held_tween_count() + transitions->find_node(Transitions::ANIMATION_PLAYER)->held_tween_count(), 1u);
}

// Both cover transitions: 0.3 s before the cover shows at its start, 1.0 s of slide, the new
// screen set up at the end of the slide's last frame, 0.75 s behind the cover, then the event.
struct CoverCase {
  const char* name;
  const char* from_screen;
  void (Transitions::*request)();
  // Global y of the cover on its first visible frame, then where the slide lands.
  double start_y;
  double end_y;
  const char* to_screen;
};

// The ways are not mirror images: 0 to -358 covers 358, while -358 to 2 covers 360.
const CoverCase COVER_CASES[] = {
    {"menu to game", Transitions::MENU_SCREEN, &Transitions::change_scene_menu_to_game, 0.0, -358.0,
     Transitions::BABY_MATCH_SCREEN},
    {"game to menu", Transitions::BABY_MATCH_SCREEN, &Transitions::change_scene_game_to_menu, -358.0, 2.0,
     Transitions::MENU_SCREEN},
};

TEST(ScreenTransition, CoverTransitionsKeepTheirTimes) {
  for (const CoverCase& c : COVER_CASES) {
    SCOPED_TRACE(c.name);
    // A new world for each case starts the clock at 0, so the times below need no offset.
    ShellWorld w;
    w.start_on(c.from_screen);
    eng::Node* old_screen = w.tree().current_screen();
    (w.transitions->*c.request)();

    // Each keeps the first frame on which its condition held; empty means it never did.
    std::optional<double> shown, old_hidden, arrived;
    std::optional<double> y_when_shown;
    bool hidden_at_end = false;
    w.run_until(2.5, [&] {
      if (!shown && w.cover()->visible) {
        shown = w.now();
        y_when_shown = w.cover()->global_position().y;
      }
      // The comparison comes first: once the screen has been replaced, old_screen may be gone and
      // must not be read.
      if (!old_hidden && w.tree().current_screen() == old_screen && !old_screen->visible) old_hidden = w.now();
      if (!arrived && w.cover()->visible && std::abs(w.cover()->global_position().y - c.end_y) < EPS) arrived = w.now();
      if (!w.finished.empty() && !hidden_at_end) hidden_at_end = !w.cover()->visible;
    });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 0.3, EPS);
    EXPECT_NEAR(*y_when_shown, c.start_y, EPS);
    ASSERT_TRUE(old_hidden);
    EXPECT_NEAR(*old_hidden, 0.3, EPS);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(*arrived, 1.3, EPS);
    ASSERT_EQ(w.setups.size(), 1u);
    EXPECT_EQ(w.setups[0].kind, c.to_screen);
    // 0.3 s of lead plus 1.0 s of slide; 0.75 s more gives the 2.05 s at which the event is due.
    EXPECT_NEAR(w.setups[0].at, 1.3, EPS);
    ASSERT_EQ(w.finished.size(), 1u);
    EXPECT_NEAR(w.finished[0], 2.05, EPS);
    EXPECT_TRUE(hidden_at_end);
    EXPECT_EQ(w.transitions->current_screen_kind(), c.to_screen);
    auto* screen = dynamic_cast<ProbeScreen*>(w.tree().current_screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(screen->heard_at, 2.05, EPS);
  }
}

// The spring winds up against its way before it slides: the screen's edges must stay covered.
TEST(ScreenTransition, CoverHidesTheWholeScreenWhileItMoves) {
  for (const CoverCase& c : COVER_CASES) {
    SCOPED_TRACE(c.name);
    ShellWorld w;
    w.start_on(c.from_screen);
    (w.transitions->*c.request)();
    int frames_seen = 0;
    // Stops short of the end at 2.05 s, while the cover is still up.
    w.run_until(2.0, [&] {
      if (!w.cover()->visible) return;
      ++frames_seen;
      const eng::Image frame = w.harness.frame();
      // Corners and middle of the top and bottom rows of a 1280 by 720 frame, where a shifted
      // cover would leave a gap.
      for (int y : {0, 719}) {
        for (int x : {0, 640, 1279}) {
          EXPECT_NE(frame.pixel(x, y), 0x000000ffu) << "black at " << x << "," << y << " at " << w.now();
        }
      }
    });
    // Without this the test would pass if the cover never showed.
    EXPECT_GT(frames_seen, 30);
  }
}

TEST_F(ScreenTransitionTest, CoverRequestsFromTheWrongScreenAreIgnored) {
  struct Case {
    const char* screen;
    void (Transitions::*request)();
  };
  const Case cases[] = {
      {Transitions::BABY_MATCH_SCREEN, &Transitions::change_scene_menu_to_game},
      {"SplashScreen", &Transitions::change_scene_menu_to_game},
      {"EndingSlideScreen", &Transitions::change_scene_menu_to_game},
      {Transitions::MENU_SCREEN, &Transitions::change_scene_game_to_menu},
      {"SplashScreen", &Transitions::change_scene_game_to_menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    start_on(c.screen);
    finished.clear();
    // Compared by address below, so a new screen of the same kind would not pass.
    eng::Node* screen = tree().current_screen();
    (transitions->*c.request)();
    EXPECT_FALSE(transitions->is_transition_running());
    // Longer than a whole cover transition, so a late start would be seen.
    run_until(now() + 3.0, [&] { EXPECT_FALSE(cover()->visible); });
    EXPECT_TRUE(setups.empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(tree().current_screen(), screen);
    EXPECT_TRUE(screen->visible);
  }
}

TEST_F(ScreenTransitionTest, ARequestDuringATransitionIsDropped) {
  struct Case {
    const char* name;
    const char* screen;
    // Null stands for a fade to the menu.
    void (Transitions::*first)();
    double second_after;
    std::function<void(Transitions&)> second;
    const char* lands_on;
  };
  auto fade_to = [](const char* kind) { return [kind](Transitions& t) { t.change_scene_fade_out_fade_in(kind); }; };
  // The requests at 1.5 and 1.6 s fall between 1.3 s, when the new screen is set up, and 2.05 s.
  // The match screen is already current then, so a return to the menu comes from the right screen
  // and only the running transition can refuse it.
  const Case cases[] = {
      {"second splash press during the fade", "SplashScreen", nullptr, 0.2, fade_to(Transitions::MENU_SCREEN),
       Transitions::MENU_SCREEN},
      {"press while the fade clears", "SplashScreen", nullptr, 0.6, fade_to(Transitions::MENU_SCREEN),
       Transitions::MENU_SCREEN},
      {"two menu buttons 0.05 s apart", Transitions::MENU_SCREEN, &Transitions::change_scene_menu_to_game, 0.05,
       [](Transitions& t) { t.change_scene_menu_to_game(); }, Transitions::BABY_MATCH_SCREEN},
      {"a fade asked for behind the cover", Transitions::MENU_SCREEN, &Transitions::change_scene_menu_to_game, 1.5,
       fade_to("EndingSlideScreen"), Transitions::BABY_MATCH_SCREEN},
      {"back to menu while the day slides in", Transitions::MENU_SCREEN, &Transitions::change_scene_menu_to_game, 1.6,
       [](Transitions& t) { t.change_scene_game_to_menu(); }, Transitions::BABY_MATCH_SCREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_on(c.screen);
    finished.clear();
    const double t0 = now();
    if (c.first) {
      (transitions->*c.first)();
    } else {
      transitions->change_scene_fade_out_fade_in(Transitions::MENU_SCREEN);
    }
    run_until(t0 + c.second_after);
    c.second(*transitions);
    // Leaves room for a wrongly accepted second transition to finish: 1.6 + 2.05 is 3.65 s.
    run_until(t0 + 5.0);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].kind, c.lands_on);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_FALSE(part(Transitions::FADE_RECT)->visible);
    EXPECT_FALSE(cover()->visible);
    EXPECT_FALSE(part(Transitions::INPUT_SHIELD)->visible);
  }
}

TEST_F(ScreenTransitionTest, ShieldStandsFromTheRequestToTheEnd) {
  start_on(Transitions::MENU_SCREEN);
  eng::Node* shield = part(Transitions::INPUT_SHIELD);
  EXPECT_FALSE(shield->visible);
  transitions->change_scene_menu_to_game();
  EXPECT_TRUE(shield->visible);
  run_until(2.0, [&] { EXPECT_TRUE(shield->visible); });
  run_until(2.05);
  EXPECT_FALSE(shield->visible);
}

TEST_F(ScreenTransitionTest, CoverStandsStillWhileThePauseIsOn) {
  start_on(Transitions::MENU_SCREEN);
  transitions->change_scene_menu_to_game();
  // Inside the slide, which runs from 0.3 to 1.3 s.
  run_until(0.5);
  const double y = cover()->global_position().y;
  tree().set_paused(true);
  run_frames(40);
  EXPECT_DOUBLE_EQ(cover()->global_position().y, y);
  EXPECT_TRUE(finished.empty());
  tree().set_paused(false);
  // The scene clock stood still during the pause, so the end is still due at 2.05 s there, while
  // the real clock has gained 40 frames.
  run_until(2.05);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_NEAR(finished[0], 2.05, EPS);
  EXPECT_NEAR(tree().real_clock().now(), 2.05 + 40 * DT, EPS);
}

TEST_F(ScreenTransitionTest, AListenerMayAskForTheNextTransitionAtOnce) {
  start_on("SplashScreen");
  bool asked = false;
  transitions->on_transition_finished.connect(transitions, [&] {
    // exchange returns the old value: the first end asks for the next transition, the second only
    // returns.
    if (std::exchange(asked, true)) return;
    transitions->change_scene_menu_to_game();
  });
  transitions->change_scene_fade_out_fade_in(Transitions::MENU_SCREEN);
  run_until(5.0);
  // Two set-ups mean the first transition no longer counted as running when its listeners were
  // called; otherwise the request would have been dropped.
  ASSERT_EQ(setups.size(), 2u);
  EXPECT_EQ(setups[1].kind, Transitions::BABY_MATCH_SCREEN);
  EXPECT_EQ(finished.size(), 2u);
}

}  // namespace
}  // namespace shell_test
