/*
 * Checks the timing of two table objects, a pair of verdict lamps and a bell, by running simulated
 * time to chosen moments and reading brightness, position and sound counts there. Both fixtures
 * place their object on a shared table world in SetUp and keep borrowed pointers to it. A verdict
 * is a task started on the table, so its lamp changes as the clock is run; a bell strike reaches
 * its listeners through a signal, whose handler records what had sounded by then.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/screens/baby_match/bell/BellObject.hpp"
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::BellObject;
using game::CorrectIndicatorObject;

constexpr double LIT = CorrectIndicatorObject::ENERGY_DEFAULT;

class VerdictTest : public ::testing::Test, public TableWorld {
 protected:
  void SetUp() override {
    lights = place<CorrectIndicatorObject>({540, 20});
    ASSERT_NE(lights, nullptr);
  }
  CorrectIndicatorObject* lights = nullptr;
};

TEST_F(VerdictTest, VerdictLightsOnlyItsLampWithItsSoundAndIsDarkAfterThreeSeconds) {
  for (const bool correct : {true, false}) {
    SCOPED_TRACE(correct);
    const double t0 = now();
    eng::Task& verdict = table->start(lights->show_result(correct));
    EXPECT_EQ(sounds_under(*lights, correct ? CorrectIndicatorObject::SND_CORRECT : CorrectIndicatorObject::SND_WRONG), 1);
    EXPECT_EQ(sounds_under(*lights, correct ? CorrectIndicatorObject::SND_WRONG : CorrectIndicatorObject::SND_CORRECT), 0);
    // Time after the call, and the lamp's intensity then.
    const struct {
      // The lamp rises over 0.35 s, holds until 2.65 s and falls over the last 0.35 s. At 2.85 s
      // it has 0.15 s of the fall left, so it is as bright as at 0.15 s on the way up.
      double at;
      double energy;
    } samples[] = {{0.0, 0.0}, {0.15, LIT * 0.15 / 0.35}, {0.35, LIT}, {2.65, LIT}, {2.85, LIT * 0.15 / 0.35}, {3.0, 0.0}};
    for (const auto& s : samples) {
      run_until(t0 + s.at);
      SCOPED_TRACE(s.at);
      EXPECT_NEAR(lights->energy(correct), s.energy, 1e-6);
      EXPECT_EQ(lights->energy(!correct), 0.0);
    }
    EXPECT_TRUE(verdict.completed());
    // The lamps are replaced for the second verdict, so its sound counts don't include those of
    // the first. The step lets the queued removal happen before the new object is placed.
    table->queue_free_children();
    harness.step(1, 0.0);
    lights = place<CorrectIndicatorObject>({540, 20});
  }
}

TEST_F(VerdictTest, TwoVerdictsOverlapping) {
  // Green, then red while green still holds: each lamp keeps its own time.
  table->start(lights->show_result(true));
  run_for(1.0);
  table->start(lights->show_result(false));
  run_for(0.35);
  EXPECT_EQ(lights->energy(true), LIT);
  EXPECT_EQ(lights->energy(false), LIT);
  // Times here are absolute and rely on the green verdict having started at zero. Red started at
  // 1.0, so at 3.0 it is still holding, and it goes dark at 4.0.
  run_until(3.0 + 1e-9);
  EXPECT_NEAR(lights->energy(true), 0.0, 1e-9);
  EXPECT_EQ(lights->energy(false), LIT);
  run_until(4.0);
  EXPECT_NEAR(lights->energy(false), 0.0, 1e-9);

  // Green twice, the second while the first is fading: the second takes the lamp and holds it.
  const double t0 = now();
  eng::Task& first = table->start(lights->show_result(true));
  run_for(2.8);
  eng::Task& second = table->start(lights->show_result(true));
  // At 2.8 s the first verdict is 0.15 s into its fall, at LIT * 0.20 / 0.35. A second rise from
  // zero would only be back at that level after 0.2 s, so the strict comparison below needs the
  // rise to go on from the level taken over.
  const double handed_over = lights->energy(true);
  EXPECT_LT(handed_over, LIT);
  run_for(0.2);
  EXPECT_GT(lights->energy(true), handed_over);
  EXPECT_TRUE(first.done());
  run_until(t0 + 2.8 + 0.35);
  EXPECT_EQ(lights->energy(true), LIT);
  run_until(t0 + 2.8 + 2.65);
  EXPECT_EQ(lights->energy(true), LIT);
  run_until(t0 + 2.8 + 3.0);
  EXPECT_NEAR(lights->energy(true), 0.0, 1e-9);
  EXPECT_TRUE(second.completed());
}

TEST_F(VerdictTest, PauseDuringTheHoldLengthensTheLitTimeByThePause) {
  // Measured on the real clock, which has to count the paused frames as well for the expected 3.0
  // + 30 * DT to come out.
  const double real_start = tree().real_clock().now();
  table->start(lights->show_result(false));
  run_for(1.0);
  tree().set_paused(true);
  harness.step(30, DT);
  EXPECT_EQ(lights->energy(false), LIT);
  tree().set_paused(false);
  double dark_at = -1.0;
  run_for(2.5, [&] {
    if (dark_at < 0 && lights->energy(false) == 0.0) dark_at = tree().real_clock().now() - real_start;
  });
  EXPECT_NEAR(dark_at, 3.0 + 30 * DT, 1e-6);
}

class BellTest : public ::testing::Test, public TableWorld {
 protected:
  void SetUp() override {
    bell = place<BellObject>({1080, 560});
    ASSERT_NE(bell, nullptr);
    button = bell->find<eng::TextureButton>(BellObject::BELL_BUTTON);
    ring = bell->find<eng::TextureRect>(BellObject::RING_TEXTURE);
    ASSERT_TRUE(button && ring);
    bell->on_click.connect(bell, [this] {
      ++strikes;
      sounds_when_heard = sounds_under(*bell, BellObject::SND_BELL_CLICK);
    });
  }
  int rings() const { return sounds_under(*bell, BellObject::SND_BELL_CLICK); }

  BellObject* bell = nullptr;
  eng::TextureButton* button = nullptr;
  eng::TextureRect* ring = nullptr;
  int strikes = 0;
  // Starts at -1 so that a 0 seen later proves the handler ran and found no sound yet.
  int sounds_when_heard = -1;
};

TEST_F(BellTest, AStrikeWithinFourTenthsOfTheLastIsLostByPointerAndByKey) {
  const double rest = ring->position.y;
  const double t0 = now();
  harness.click(centre(*button));
  EXPECT_EQ(strikes, 1);
  // The listeners hear the strike before the bell rings.
  EXPECT_EQ(sounds_when_heard, 0);
  EXPECT_EQ(rings(), 1);
  // Time after the strike, how far down the knob is (on its way back up by then at 0.35 s: a
  // cubic ease-in two thirds of the way through), and a second strike then.
  const struct {
    double at;
    double depth;
    bool by_key;
  } samples[] = {{0.15, 8.0, false}, {0.2, 8.0, true}, {0.25, 8.0, false}, {0.35, 8.0 * (1.0 - 8.0 / 27.0), true}};
  for (const auto& s : samples) {
    run_until(t0 + s.at);
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(ring->position.y - rest, s.depth, 1e-6);
    if (s.by_key) {
      bell->strike();
    } else {
      harness.click(centre(*button));
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(rings(), 1);
  }
  // The lockout ends at 0.4 s itself, in the moment the knob is back at rest, so this strike
  // counts.
  run_until(t0 + 0.4);
  EXPECT_EQ(ring->position.y, rest);
  bell->strike();
  EXPECT_EQ(strikes, 2);
  EXPECT_EQ(rings(), 2);
}

}  // namespace
}  // namespace letter_test
