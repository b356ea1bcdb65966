#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/SoundPlayer.hpp"
#include "engine/render/Triangulator.hpp"
#include "engine/ui/Polygon.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "support/TagTimerWorld.hpp"

namespace tagtimer_test {
namespace {

using game::DayTimeObject;

const eng::Color GREEN = eng::Color::rgba(0x5AB54080);
const eng::Color YELLOW = eng::Color::rgba(0xCF702280);
const eng::Color RED = eng::Color::rgba(0xCF222280);
// Frames of 1/16 s add up exactly, so a threshold is met on the frame that reaches it.
constexpr double DT = 0.0625;

class DayTimerTest : public ::testing::Test, public TagTimerWorld {
 protected:
  DayTimeObject* new_timer(double limit) {
    DayTimeObject* made = put(std::make_unique<DayTimeObject>());
    made->position = {40, 40};
    made->set_max_time(limit);
    made->run_out_of_time.connect(made, [this] { ++run_outs; });
    return made;
  }
  eng::Polygon& overlay(DayTimeObject& t) { return *t.find<eng::Polygon>(DayTimeObject::OVERLAY); }
  eng::SoundPlayer& tick_tock(DayTimeObject& t) { return *t.find<eng::SoundPlayer>(DayTimeObject::TICK_TOCK); }
  // Runs counting frames until the timer has counted `seconds` in all.
  void run_to(DayTimeObject& t, double seconds) {
    while (t.sec_passed() < seconds && t.is_counting()) step(1, DT);
  }

  int run_outs = 0;
};

TEST_F(DayTimerTest, ColourAndTickingChangeExactlyAtHalfAndThreeQuarters) {
  struct Mark {
    double seconds;  // of a 8 s day
    eng::Color colour;
    bool ticking;
    bool counting;
  };
  const std::vector<Mark> marks = {
      {0.0, GREEN, false, false},
      {4.0, GREEN, false, true},            // exactly half: still green
      {4.0 + DT, YELLOW, false, true},
      {6.0 - DT, YELLOW, false, true},
      {6.0, YELLOW, true, true},            // exactly three quarters: yellow, ticking from this frame
      {6.0 + DT, RED, true, true},
      {8.0 - DT, RED, true, true},
      {8.0, RED, false, false},             // the limit: stopped and silent
  };
  DayTimeObject* timer = new_timer(8.0);
  for (const Mark& m : marks) {
    if (m.seconds > 0) {
      timer->switch_state(true);
      run_to(*timer, m.seconds);
    }
    SCOPED_TRACE(m.seconds);
    EXPECT_DOUBLE_EQ(timer->sec_passed(), m.seconds);
    EXPECT_EQ(overlay(*timer).color, m.colour);
    EXPECT_EQ(timer->is_ticking(), m.ticking);
    EXPECT_EQ(timer->is_counting(), m.counting);
    EXPECT_EQ(run_outs, m.seconds >= 8.0 ? 1 : 0);
  }
  step(20, DT);
  EXPECT_EQ(run_outs, 1) << "raised once";
  EXPECT_DOUBLE_EQ(timer->sec_passed(), 8.0);
  EXPECT_FALSE(timer->is_ticking());

  // Switched on again after running out, the next frame ends it again, silently.
  timer->switch_state(true);
  step(1, DT);
  EXPECT_EQ(run_outs, 2);
  EXPECT_FALSE(timer->is_counting());
  EXPECT_FALSE(timer->is_ticking());
}

TEST_F(DayTimerTest, AFrameThatJumpsPastBothThresholdsOnlyRunsOut) {
  // Frames are cut to 0.1 s, so the day is short: 2/3 of it, then past its end.
  DayTimeObject* timer = new_timer(0.15);
  timer->switch_state(true);
  step(1, 0.1);
  EXPECT_EQ(overlay(*timer).color, YELLOW);
  step(1, 0.1);
  EXPECT_EQ(run_outs, 1);
  EXPECT_FALSE(timer->is_ticking()) << "never started";
  EXPECT_FALSE(timer->is_counting());
  EXPECT_EQ(overlay(*timer).color, RED);
  const std::vector<eng::Vec2> points = overlay(*timer).points;
  for (std::size_t i : {0, 3, 4, 5, 6}) {
    EXPECT_NEAR(points[i].x, 53, 1e-9) << i;
    EXPECT_NEAR(points[i].y, 32, 1e-9) << i;
  }
}

TEST_F(DayTimerTest, TheHandWalksTheSquareAndTakesTheCornersWithIt) {
  struct Case {
    double p;
    eng::Vec2 hand;
    std::vector<std::size_t> on_hand;  // points standing on the hand besides 3
  };
  const std::vector<Case> cases = {
      {0.0, {53, 32}, {}},
      {0.1, {53 + 37, 32}, {}},  // 37.6 px of its way: the hand stands on whole pixels
      {0.125, {100, 32}, {}},
      {0.25, {100, 79}, {4}},
      {0.5, {53, 126}, {4, 5}},
      {0.75, {6, 79}, {4, 5, 6}},
      {0.9, {6 + 9, 32}, {4, 5, 6, 0}},  // 338.4 of 376 px
      {1.0, {53, 32}, {4, 5, 6, 0}},
  };
  DayTimeObject* timer = new_timer(10.0);
  const std::vector<eng::Vec2> start = overlay(*timer).points;
  ASSERT_EQ(start.size(), 7u);
  timer->switch_state(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    run_to(*timer, 10.0 * c.p);
    const std::vector<eng::Vec2>& points = overlay(*timer).points;
    EXPECT_NEAR(points[3].x, c.hand.x, 1e-9);
    EXPECT_NEAR(points[3].y, c.hand.y, 1e-9);
    for (std::size_t i : {0, 4, 5, 6}) {
      const bool follows = std::find(c.on_hand.begin(), c.on_hand.end(), i) != c.on_hand.end();
      const eng::Vec2 expected = follows ? c.hand : start[i];
      EXPECT_NEAR(points[i].x, expected.x, 1e-9) << "point " << i;
      EXPECT_NEAR(points[i].y, expected.y, 1e-9) << "point " << i;
    }
    EXPECT_EQ(points[1], start[1]);
    EXPECT_EQ(points[2], start[2]);
  }
}

// The hand creeps far less than a pixel a frame: it moves a whole pixel along the border at a
// time, so the dial changes only in the frames that show the change, and it still reaches the end.
TEST_F(DayTimerTest, TheHandMovesAWholePixelAtATime) {
  DayTimeObject* timer = new_timer(60.0);
  timer->switch_state(true);
  const auto hand = [&] { return overlay(*timer).points[3]; };
  // Its way round from the top middle, in pixels, for a point on the border.
  const auto way = [](eng::Vec2 h) {
    if (h.y == 32 && h.x >= 53) return h.x - 53;
    if (h.x == 100) return 47 + (h.y - 32);
    if (h.y == 126) return 141 + (100 - h.x);
    if (h.x == 6) return 235 + (126 - h.y);
    return 329 + (h.x - 6);
  };
  double walked = way(hand());
  int changes = 0, frames = 0;
  while (timer->is_counting()) {
    step(1, 1.0 / 60.0);
    ++frames;
    if (!timer->is_counting()) break;  // round: back at the top middle
    const double now = way(hand());
    if (now == walked) continue;
    ++changes;
    EXPECT_NEAR(now, std::round(now), 1e-9) << "between pixels at frame " << frames;
    EXPECT_GE(now - walked, 1 - 1e-9) << "frame " << frames;
    walked = now;
  }
  EXPECT_GT(frames, 3000);
  EXPECT_LE(changes, 376) << "the dial changed in " << changes << " of " << frames << " frames";
  EXPECT_EQ(hand(), (eng::Vec2{53, 32})) << "round to the top middle at the end";
}

// The hand sweeps the border at an even speed, so the unswept part of the 94 x 94 square shrinks
// evenly too; what is drawn must be all of it, also when the hand's points gather on one spot.
TEST_F(DayTimerTest, TheDrawnOverlayIsExactlyTheUnsweptPart) {
  DayTimeObject* timer = new_timer(10.0);
  const std::vector<eng::Vec2> start = overlay(*timer).points;
  for (double p : {0.0, 0.05, 0.125, 0.25, 0.5, 0.6, 0.8, 0.875, 0.95, 1.0}) {
    SCOPED_TRACE(p);
    const std::vector<eng::Vec2> points = DayTimeObject::overlay_points(start, p);
    const std::vector<int> triangles = eng::Triangulator::triangulate(points);
    ASSERT_EQ(triangles.size() % 3, 0u);
    double area = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      const eng::Vec2 a = points[triangles[i]], b = points[triangles[i + 1]], c = points[triangles[i + 2]];
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 94.0 * 94.0 * (1.0 - p), 1e-6);
  }
}

TEST_F(DayTimerTest, PauseFreezesTheCountTheOverlayAndTheTicking) {
  DayTimeObject* timer = new_timer(8.0);
  timer->switch_state(true);
  run_to(*timer, 6.5);
  ASSERT_TRUE(timer->is_ticking());
  const std::vector<eng::Vec2> points = overlay(*timer).points;

  tree().set_paused(true);
  step(200, DT);
  EXPECT_DOUBLE_EQ(timer->sec_passed(), 6.5);
  EXPECT_EQ(overlay(*timer).points, points);
  EXPECT_TRUE(tick_tock(*timer).is_held()) << "the clock holds its breath with the game";
  EXPECT_EQ(run_outs, 0);

  tree().set_paused(false);
  EXPECT_FALSE(tick_tock(*timer).is_held());
  EXPECT_TRUE(timer->is_ticking());
  step(1, DT);
  EXPECT_DOUBLE_EQ(timer->sec_passed(), 6.5 + DT);
  run_to(*timer, 8.0);
  EXPECT_EQ(run_outs, 1);
}

TEST_F(DayTimerTest, SwitchingOffSilencesTheTickingForGood) {
  DayTimeObject* timer = new_timer(8.0);
  timer->switch_state(true);
  run_to(*timer, 6.25);
  ASSERT_TRUE(timer->is_ticking());
  timer->switch_state(false);
  EXPECT_FALSE(timer->is_ticking());
  step(10, DT);
  EXPECT_DOUBLE_EQ(timer->sec_passed(), 6.25) << "stopped keeps its time";
  timer->switch_state(true);
  step(4, DT);
  EXPECT_DOUBLE_EQ(timer->sec_passed(), 6.5);
  EXPECT_FALSE(timer->is_ticking());
}

TEST_F(DayTimerTest, ATimerNeverSwitchedOnStaysGreenAndFull) {
  DayTimeObject* timer = new_timer(1.0);
  const std::vector<eng::Vec2> points = overlay(*timer).points;
  step(100, 0.1);
  EXPECT_EQ(overlay(*timer).color, GREEN);
  EXPECT_EQ(overlay(*timer).points, points);
  EXPECT_NEAR(points[3].x, 53, 1e-9);
  EXPECT_NEAR(points[3].y, 32, 1e-9);
  EXPECT_EQ(run_outs, 0);
}

}  // namespace
}  // namespace tagtimer_test
