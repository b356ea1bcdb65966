/*
 * Steps a SceneTree by hand and checks what a frame does to time, focus events and waiting tasks.
 * The pause test runs processes, timers, tweens and tasks through the same sequence of running,
 * paused and resumed frames, each adding to a counter. The other tests check that one clamped dt
 * reaches all who live by it, that focus events wait in a queue for the frame, and that
 * next_frame() resumes in the following step and not in the current one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "CoreProbes.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

using test::Hook;

// Below the 0.1 s at which the tree clamps a frame, so steps of DT pass through unchanged.
constexpr double DT = 0.05;

// ---- The pause ----

Task count_frames(int* progress) {
  // Never returns by itself; the task stays suspended until it is destroyed along with its owner.
  for (;;) {
    co_await next_frame();
    ++*progress;
  }
}
Task count_waits(Clock& clock, int* progress) {
  for (;;) {
    // Waits exactly one step's length, so on a running clock it wakes about once a frame.
    co_await wait(clock, DT);
    ++*progress;
  }
}

Node* add_node(SceneTree& tree, ProcessMode mode) {
  Node* n = tree.root().add<Hook>();
  n->process_mode = mode;
  return n;
}

void count_processing(SceneTree& tree, ProcessMode parent_mode, ProcessMode mode, int* progress) {
  // Two levels, so that a row can set the parent's mode and the node's own mode apart and test
  // inheritance between them.
  Node* parent = add_node(tree, parent_mode);
  auto* hook = parent->add<Hook>();
  hook->process_mode = mode;
  hook->on_process = [progress](double) { ++*progress; };
}

void count_timeouts(SceneTree& tree, ProcessMode mode, int* progress) {
  // The mode goes on the parent and the timer keeps its default, so the timer's behaviour under
  // pause comes from its parent.
  auto* timer = add_node(tree, mode)->add<Timer>();
  timer->one_shot = false;
  timer->timeout.connect(timer, [progress] { ++*progress; });
  timer->start(DT);
}

// A long tween whose setter counts the frames it advanced; pause_mode < 0 leaves the default.
void count_tween_frames(SceneTree& tree, ProcessMode mode, int pause_mode, int* progress) {
  Node* n = add_node(tree, mode);
  Tween* t = n->create_tween();
  // Lasts 100 s while a row runs 18 steps, 0.9 s in all, so the tween cannot finish and stop
  // counting.
  t->to([progress](double) { ++*progress; }, 0.0, 1.0, 100.0);
  // -1 leaves the tween to follow its node, 1 sets Always and 0 sets Pausable, each overriding the
  // node's mode.
  if (pause_mode >= 0) t->set_process_mode(pause_mode == 1 ? ProcessMode::Always : ProcessMode::Pausable);
}

TEST(Pause, FreezesGameTimeButNotWhatRunsWhilePaused) {
  constexpr auto P = ProcessMode::Pausable;
  constexpr auto A = ProcessMode::Always;
  constexpr auto I = ProcessMode::Inherit;
  struct Row {
    const char* what;
    std::function<void(SceneTree&, int*)> setup;
    bool runs_while_paused;
  };
  // For count_processing the first mode is the parent's and the second the node's own. A node's
  // own Pausable wins over a parent that is Always, while Inherit takes the parent's.
  const Row rows[] = {
      {"process() of a pausable node", [=](SceneTree& t, int* p) { count_processing(t, I, I, p); }, false},
      {"process() of a node run while paused", [=](SceneTree& t, int* p) { count_processing(t, I, A, p); }, true},
      {"process() inheriting run-while-paused", [=](SceneTree& t, int* p) { count_processing(t, A, I, p); }, true},
      {"process() of a pausable node under one run while paused",
       [=](SceneTree& t, int* p) { count_processing(t, A, P, p); }, false},
      {"timer", [=](SceneTree& t, int* p) { count_timeouts(t, I, p); }, false},
      {"timer run while paused", [=](SceneTree& t, int* p) { count_timeouts(t, A, p); }, true},
      {"tween", [=](SceneTree& t, int* p) { count_tween_frames(t, I, -1, p); }, false},
      {"tween set to run while paused", [=](SceneTree& t, int* p) { count_tween_frames(t, I, 1, p); }, true},
      {"tween of a node run while paused", [=](SceneTree& t, int* p) { count_tween_frames(t, A, -1, p); }, true},
      {"tween set to stop on a node run while paused",
       [=](SceneTree& t, int* p) { count_tween_frames(t, A, 0, p); }, false},
      {"task waiting for frames", [=](SceneTree& t, int* p) { add_node(t, I)->start(count_frames(p)); }, false},
      {"task waiting for frames on a node run while paused",
       [=](SceneTree& t, int* p) { add_node(t, A)->start(count_frames(p)); }, true},
      {"task waiting on the game clock",
       [=](SceneTree& t, int* p) { add_node(t, A)->start(count_waits(t.game_clock(), p)); }, false},
      {"task waiting on the real clock",
       [=](SceneTree& t, int* p) { add_node(t, I)->start(count_waits(t.real_clock(), p)); }, true},
      {"task waiting on the clock of a node run while paused",
       [=](SceneTree& t, int* p) {
         // The clock is asked of the node, so it follows the node's mode: for an Always node it
         // goes on while the tree is paused.
         Node* n = add_node(t, A);
         n->start(count_waits(*n->process_clock(), p));
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    int progress = 0;
    row.setup(tree, &progress);
    for (int i = 0; i < 4; ++i) tree.step(DT);
    // Without progress before the pause, standing still during it would prove nothing.
    ASSERT_GT(progress, 0);
    tree.set_paused(true);
    const int at_pause = progress;
    for (int i = 0; i < 10; ++i) tree.step(DT);
    if (row.runs_while_paused) {
      // Nine of ten steps, and three of four after resuming: one step of leeway for waits that
      // fall on a frame boundary. Standing still has no leeway.
      EXPECT_GE(progress - at_pause, 9);
    } else {
      EXPECT_EQ(progress, at_pause);
    }
    tree.set_paused(false);
    const int at_resume = progress;
    for (int i = 0; i < 4; ++i) tree.step(DT);
    EXPECT_GE(progress - at_resume, 3);
  }
}

TEST(Pause, ReportsEachChangeOnce) {
  SceneTree tree;
  std::vector<bool> seen;
  tree.pause_changed.connect(&tree.root(), [&](bool paused) { seen.push_back(paused); });
  // The tree starts unpaused, so of five calls the first, third and fifth change something and the
  // repeats stay silent.
  for (bool p : {true, true, false, false, true}) tree.set_paused(p);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  // Pausing stops the game clock alone; the real clock goes on.
  EXPECT_TRUE(tree.game_clock().paused());
  EXPECT_FALSE(tree.real_clock().paused());
}

// ---- Frames ----

TEST(Frames, DtIsClampedForEverythingThatLivesByIt) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    double dt;
    double clamped;
  };
  // Too long a frame, even an infinite one, counts as 0.1 s; a negative or NaN one counts as zero,
  // so time never runs backwards or turns into NaN.
  const Row rows[] = {{5.0, 0.1}, {0.1, 0.1}, {0.1000001, 0.1}, {0.05, 0.05}, {0.0, 0.0},
                      {-1.0, 0.0}, {nan, 0.0}, {inf, 0.1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dt);
    SceneTree tree;
    auto* hook = tree.root().add<Hook>();
    // A value no row expects, so a process() that never ran cannot pass for a zero dt.
    double seen = -1.0;
    hook->on_process = [&](double dt) { seen = dt; };
    Tween* tween = hook->create_tween();
    // Ten seconds for the tween and the timer keep both unfinished after one step, so their
    // elapsed and remaining time can be read.
    tween->delay(10.0);
    auto* timer = hook->add<Timer>();
    timer->start(10.0);
    tree.step(row.dt);
    EXPECT_EQ(seen, row.clamped);
    EXPECT_EQ(tree.last_dt(), row.clamped);
    // Exact comparison works because each clock has added a single dt to zero. The timer's
    // remaining time involves a subtraction and gets a few units of rounding.
    EXPECT_EQ(tree.game_clock().now(), row.clamped);
    EXPECT_EQ(tree.real_clock().now(), row.clamped);
    EXPECT_EQ(tween->elapsed(), row.clamped);
    EXPECT_DOUBLE_EQ(timer->time_left(), 10.0 - row.clamped);
  }
}

TEST(Frames, FocusChangesReachTheTreeAndItsNodes) {
  struct Watcher : Node {
    std::vector<InputEvent::Type> seen;
    void input(const InputEvent& e) override { seen.push_back(e.type); }
  };
  using T = InputEvent::Type;
  SceneTree tree;
  auto* watcher = tree.root().add<Watcher>();
  // Always, because the last two rows run with the tree paused and the watcher must still get
  // their events.
  watcher->process_mode = ProcessMode::Always;
  std::vector<bool> reported;
  tree.focus_changed.connect(&tree.root(), [&](bool focused) { reported.push_back(focused); });
  EXPECT_TRUE(tree.has_focus());

  struct Row {
    InputEvent event;
    bool paused;
    bool focused_after;
  };
  // The rows alternate out and in, starting from a focused tree. The loop relies on this: before
  // each step the focus must be the opposite of focused_after.
  const Row rows[] = {
      {InputEvent::focus_out(), false, false},
      {InputEvent::focus_in(), false, true},
      {InputEvent::focus_out(), true, false},
      {InputEvent::focus_in(), true, true},
  };
  for (const Row& row : rows) {
    tree.set_paused(row.paused);
    tree.push_input(row.event);
    // Queued, not delivered, until the frame runs.
    EXPECT_EQ(tree.has_focus(), !row.focused_after);
    tree.step(DT);
    EXPECT_EQ(tree.has_focus(), row.focused_after);
  }
  EXPECT_EQ(reported, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(watcher->seen, (std::vector<T>{T::FocusOut, T::FocusIn, T::FocusOut, T::FocusIn}));
}

// ---- The next frame ----

Task frames_of_resumption(SceneTree& tree, std::vector<std::uint64_t>* frames) {
  for (int i = 0; i < 3; ++i) {
    co_await next_frame();
    frames->push_back(tree.frame_count());
  }
}

Task next_frame_after_clock(SceneTree& tree, std::vector<std::uint64_t>* frames) {
  // Wakes during the first step. The next_frame() that follows must then wait for step two, even
  // though step one is still running.
  co_await wait(tree.game_clock(), DT);
  frames->push_back(tree.frame_count());
  co_await next_frame();
  frames->push_back(tree.frame_count());
}

TEST(Frames, NextFrameMeansTheFollowingStep) {
  {
    SCOPED_TRACE("started between frames");
    SceneTree tree;
    std::vector<std::uint64_t> frames;
    // Started before any step, so the first resumption is in frame 1.
    tree.root().start(frames_of_resumption(tree, &frames));
    for (int i = 0; i < 5; ++i) tree.step(DT);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
  }
  {
    SCOPED_TRACE("started from process()");
    SceneTree tree;
    std::vector<std::uint64_t> frames;
    auto* hook = tree.root().add<Hook>();
    hook->on_process = [&](double) {
      // Clears itself so that the task is started once. Hook runs a copy of the function, so
      // replacing the stored one from inside is fine.
      hook->on_process = nullptr;
      hook->start(frames_of_resumption(tree, &frames));
    };
    for (int i = 0; i < 5; ++i) tree.step(DT);
    // Started during frame 1, the task first resumes in frame 2, not later in the same frame.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 3, 4}));
  }
  {
    SCOPED_TRACE("after a clock wait woke the task");
    SceneTree tree;
    std::vector<std::uint64_t> frames;
    tree.root().start(next_frame_after_clock(tree, &frames));
    for (int i = 0; i < 5; ++i) tree.step(DT);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
  }
}

}  // namespace
}  // namespace eng
