#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/VBox.hpp"
#include "support/TestAssets.hpp"

namespace {

// A child that counts the frames it is processed.
struct Counter : eng::Control {
  int frames = 0;
  void process(double) override { ++frames; }
};

// Rows and columns must place their children without making them run while the game is paused:
// whatever sits in a row (a cot's baby, a menu button) freezes with the game like anything else.
template <class Box>
void expect_children_freeze_with_the_pause() {
  test_support::use_test_assets();
  eng::Headless harness;
  auto* box = harness.tree().screen_layer().add<Box>();
  box->size = {400, 400};
  auto* counter = box->template add<Counter>();
  counter->size = {100, 50};
  auto* timer = box->template add<eng::Timer>("Timer");
  timer->start(1.0);
  auto* button = box->template add<eng::Button>();
  button->size = {100, 50};
  int clicks = 0;
  button->pressed.connect(button, [&clicks] { ++clicks; });
  eng::Tween* tween = box->create_tween();
  tween->to(counter, eng::Prop::Modulate, eng::Color{1, 1, 1, 0}, 1.0);
  harness.step(1, 0.1);

  harness.tree().set_paused(true);
  const int frames = counter->frames;
  const double left = timer->time_left();
  const float alpha = counter->modulate.a;
  harness.step(5, 0.1);
  const eng::Rect r = button->global_rect();
  harness.click(r.pos + r.size * 0.5);
  EXPECT_EQ(counter->frames, frames);
  EXPECT_DOUBLE_EQ(timer->time_left(), left);
  EXPECT_FLOAT_EQ(counter->modulate.a, alpha);
  EXPECT_EQ(clicks, 0);

  // Still laid out while paused: a child shown during the pause takes its place at once.
  auto* late = box->template add<Counter>();
  late->size = {100, 50};
  harness.step(1, 0.1);
  EXPECT_NE(late->position, counter->position);

  harness.tree().set_paused(false);
  harness.step(1, 0.1);
  EXPECT_GT(counter->frames, frames);
  EXPECT_LT(timer->time_left(), left);
  harness.click(button->global_rect().pos + button->global_rect().size * 0.5);
  EXPECT_EQ(clicks, 1);
}

TEST(ContainerPause, RowChildrenFreezeWithThePause) { expect_children_freeze_with_the_pause<eng::HBox>(); }
TEST(ContainerPause, ColumnChildrenFreezeWithThePause) { expect_children_freeze_with_the_pause<eng::VBox>(); }

}  // namespace
