/*
 * Drives a SceneTree by hand, one step() per frame, and checks what nodes, clocks, timers, tweens
 * and coroutine tasks make of it. Each test builds its own tree, so nothing carries over between
 * them. Results are read from values on the objects or from logs, counters and flags that the
 * callbacks write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

constexpr double DT = 1.0 / 60.0;

struct Recorder : Node {
  explicit Recorder(std::string n, std::vector<std::string>* log) : Node(std::move(n)), log(log) {}
  std::vector<std::string>* log;
  void ready() override { log->push_back("ready " + name); }
  void process(double) override { log->push_back("process " + name); }
  void input(const InputEvent& e) override {
    if (e.type == InputEvent::Type::PointerPress) log->push_back("input " + name);
  }
};

TEST(SceneTree, ReadyRunsChildrenFirstAndOnce) {
  SceneTree tree;
  std::vector<std::string> log;
  auto parent = std::make_unique<Recorder>("parent", &log);
  // The child joins a parent that is still outside the tree, so nothing is logged until add_child
  // attaches both.
  parent->add<Recorder>("child", &log);
  Recorder* p = tree.root().add_child(std::move(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"ready child", "ready parent"}));
  log.clear();
  Node* other = tree.root().add<Node>("other");
  p->reparent_keep_global(other);
  EXPECT_TRUE(log.empty());
}

TEST(SceneTree, ProcessAndInputFollowTreeOrderAndPause) {
  SceneTree tree;
  std::vector<std::string> log;
  Recorder* a = tree.root().add<Recorder>("a", &log);
  a->add<Recorder>("a1", &log);
  Recorder* b = tree.root().add<Recorder>("b", &log);
  b->process_mode = ProcessMode::Always;
  // Drops the ready lines logged while the nodes were added.
  log.clear();
  tree.push_input(InputEvent::press({1, 1}));
  tree.step(DT);
  EXPECT_EQ(log, (std::vector<std::string>{"input a", "input a1", "input b", "process a", "process a1", "process b"}));
  log.clear();
  tree.set_paused(true);
  tree.push_input(InputEvent::press({1, 1}));
  tree.step(DT);
  // The node a1 sets no mode of its own and falls silent along with a, while b goes on because of
  // ProcessMode::Always.
  EXPECT_EQ(log, (std::vector<std::string>{"input b", "process b"}));
}

TEST(SceneTree, DtIsClampedAndGameClockPauses) {
  SceneTree tree;
  tree.step(5.0);
  EXPECT_DOUBLE_EQ(tree.game_clock().now(), SceneTree::MAX_FRAME_DT);
  tree.set_paused(true);
  tree.step(0.05);
  EXPECT_DOUBLE_EQ(tree.game_clock().now(), SceneTree::MAX_FRAME_DT);
  EXPECT_DOUBLE_EQ(tree.real_clock().now(), SceneTree::MAX_FRAME_DT + 0.05);
}

TEST(SceneTree, TimerFiresOnceAndFreezesWhilePaused) {
  SceneTree tree;
  Timer* t = tree.root().add<Timer>();
  int fired = 0;
  t->timeout.connect(t, [&] { ++fired; });
  // Needs three unpaused steps of 0.1: one before the pause and two after it. The ten paused steps
  // in between must not count.
  t->start(0.3);
  tree.step(0.1);
  tree.set_paused(true);
  for (int i = 0; i < 10; ++i) tree.step(0.1);
  EXPECT_EQ(fired, 0);
  tree.set_paused(false);
  tree.step(0.1);
  EXPECT_EQ(fired, 0);
  tree.step(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(t->is_stopped());
  tree.step(1.0);
  EXPECT_EQ(fired, 1);
}

TEST(SceneTree, TweenSnapsToEnd) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  Tween* tw = n->create_tween();
  // The position is later compared exactly, so the tween has to end on the target itself and not
  // on a nearly finished eased value.
  tw->then().to(n, Prop::Position, Vec2{100.3, -7.1}, 0.35, Trans::Back, Ease::Out);
  tw->then().to(n, Prop::ModulateAlpha, 0.0, 0.2);
  bool done = false;
  tw->finished.connect(n, [&] { done = true; });
  // The two parts take 0.55 s together. The cap of 60 steps, 4.2 s, only keeps a tween that never
  // finishes from looping forever.
  for (int i = 0; i < 60 && !done; ++i) tree.step(0.07);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->position, (Vec2{100.3, -7.1}));
  EXPECT_EQ(n->modulate.a, 0.0f);
}

// The coroutine frame keeps just the reference and the pointer, so the clock and the flag must
// outlive the wait.
Task wait_then_mark(Clock& clock, bool* flag) {
  co_await wait(clock, 0.25);
  *flag = true;
}

TEST(SceneTree, TaskWaitsOnClock) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  bool flag = false;
  n->start(wait_then_mark(tree.game_clock(), &flag));
  // Two steps reach 0.2 s, short of the 0.25 s wait; the third reaches 0.3 s and wakes the task.
  tree.step(0.1);
  tree.step(0.1);
  EXPECT_FALSE(flag);
  tree.step(0.1);
  EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace eng
