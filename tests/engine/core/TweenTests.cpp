/*
 * Steps a SceneTree by fixed frame lengths and checks what tweens leave behind after each frame:
 * node values, running flags, signal counts and the tweens a node still holds. Each test builds
 * its own tree, so nothing carries over between tests. Tracks have to be added before the first
 * step, because a started tween takes no more. Where the course of a tween matters and not just
 * its end, states are recorded frame by frame and compared with a table worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

// ---- End values ----

TEST(Tweens, EndExactlyOnTheirEndValuesOnTheFrameTheirTimeRunsOut) {
  // Only one of value, vec and color counts in a row, chosen by how many numbers the property
  // takes; the others stay zero.
  struct Row {
    const char* what;
    Prop prop;
    double value;  // for one-number properties
    Vec2 vec;      // for position and scale
    Color color;   // for modulate
    double duration, dt;
    Trans trans;
    Ease ease;
    // Steps until the tween stops running: 0.25 s in frames of 0.1 s takes 3, and a zero duration
    // still takes 1.
    int frames;
  };
  const Color tint{0.2f, 0.4f, 0.6f, 0.8f};
  const Row rows[] = {
      {"ten frames that sum short of 1 s", Prop::Position, 0, {100.3, -7.1}, {}, 1.0, 0.1, Trans::Spring, Ease::InOut, 10},
      {"overshooting curve", Prop::Rotation, 33.3, {}, {}, 0.3, 0.1, Trans::Back, Ease::Out, 3},
      {"sixtieths", Prop::ScaleX, 0.7, {}, {}, 0.5, 1.0 / 60.0, Trans::Bounce, Ease::In, 30},
      {"colour", Prop::Modulate, 0, {}, tint, 0.35, 0.07, Trans::Sine, Ease::InOut, 5},
      {"frame longer than the tween", Prop::SelfModulateAlpha, 0.0, {}, {}, 0.07, 0.1, Trans::Cubic, Ease::Out, 1},
      {"no duration", Prop::PositionY, 50.0, {}, {}, 0.0, 0.05, Trans::Linear, Ease::In, 1},
      {"scale", Prop::Scale, 0, {0.25, 3.5}, {}, 0.25, 0.1, Trans::Spring, Ease::Out, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    // Starting values differ from the end values in the table, so a tween that wrote nothing would
    // fail.
    n->rotation = 5.0;
    n->modulate = Color::black();
    Tween* t = n->create_tween();
    const int arity = prop_arity(row.prop);
    if (arity == 1) t->to(n, row.prop, row.value, row.duration, row.trans, row.ease);
    if (arity == 2) t->to(n, row.prop, row.vec, row.duration, row.trans, row.ease);
    if (arity == 4) t->to(n, row.prop, row.color, row.duration, row.trans, row.ease);
    int finished = 0;
    t->finished.connect(n, [&] { ++finished; });
    int frames = 0;
    // The cap keeps a tween that never ends from hanging the test; the frame count below then
    // fails instead.
    while (t->is_running() && frames < 100) {
      tree.step(row.dt);
      ++frames;
    }
    // Ten additions of 0.1 give 0.9999999999999999 as doubles, yet the one-second tween must end
    // on the tenth frame and not need an eleventh.
    EXPECT_EQ(frames, row.frames);
    EXPECT_EQ(finished, 1);
    // Exact comparison on purpose: the last frame has to land on the end value itself, not on a
    // curve result that is merely close. Alpha is narrowed to float first, since 0.7-like doubles
    // have no exact float twin.
    switch (row.prop) {
      case Prop::Position: EXPECT_EQ(n->position, row.vec); break;
      case Prop::Rotation: EXPECT_EQ(n->rotation, row.value); break;
      case Prop::ScaleX: EXPECT_EQ(n->scale.x, row.value); break;
      case Prop::Modulate: EXPECT_EQ(n->modulate, row.color); break;
      case Prop::SelfModulateAlpha: EXPECT_EQ(n->self_modulate.a, static_cast<float>(row.value)); break;
      case Prop::PositionY: EXPECT_EQ(n->position.y, row.value); break;
      case Prop::Scale: EXPECT_EQ(n->scale, row.vec); break;
      default: ADD_FAILURE() << "no check for this property";
    }
    // Stepping on after the end must not emit the signal again.
    for (int i = 0; i < 3; ++i) tree.step(row.dt);
    EXPECT_EQ(finished, 1);
  }
}

// ---- Steps and tracks ----

struct Sample {
  double x, y, rotation;
  bool running;
};

// Each sample is taken after its step, so the first one shows the state at dt, not the starting
// state. The tween is still read after it has ended, which works while its node keeps it.
std::vector<Sample> run(SceneTree& tree, Node* n, const Tween* t, double dt, int frames) {
  std::vector<Sample> out;
  for (int i = 0; i < frames; ++i) {
    tree.step(dt);
    out.push_back({n->position.x, n->position.y, n->rotation, t->is_running()});
  }
  return out;
}

// The size check returns from this helper before the loop could index past the shorter list; the
// calling test itself goes on.
void expect_samples(const std::vector<Sample>& got, const std::vector<Sample>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_NEAR(got[i].rotation, want[i].rotation, 1e-9);
    EXPECT_EQ(got[i].running, want[i].running);
  }
}

TEST(Tweens, StepsRunOneAfterAnotherEachStartingFromWhereTheLastLeftOff) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  Tween* t = n->create_tween();
  // At 0.3 s this step is over and the next is 0.05 s in, so x is 100 - 100 * 0.05 / 0.25 = 80,
  // the same as at 0.2 s on the way up.
  t->then().to(n, Prop::PositionX, 100.0, 0.25, Trans::Linear);
  // Starts from 100, where the first step leaves x, not from 0, where x was when it was built.
  t->then().to(n, Prop::PositionX, 0.0, 0.25, Trans::Linear);
  // Begins at 0.5 s, so the fifth frame still reports running with y at 0; the sixth ends it and
  // the seventh shows that nothing moves afterwards.
  t->then().to(n, Prop::PositionY, 40.0, 0.1, Trans::Linear);
  // Frames of 0.1 s straddle the first step boundary: the time left over carries into the next step.
  expect_samples(run(tree, n, t, 0.1, 7), {
                                              {40, 0, 0, true},
                                              {80, 0, 0, true},
                                              {80, 0, 0, true},
                                              {40, 0, 0, true},
                                              {0, 0, 0, true},
                                              {0, 40, 0, false},
                                              {0, 40, 0, false},
                                          });
}

TEST(Tweens, TracksOfAStepRunTogetherAndTheStepLastsAsLongAsTheLongest) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  std::vector<int> calls_at;
  // Declared outside the loop because the callbacks capture it by reference to log the frame they
  // run in.
  int frame = 0;
  Tween* t = n->create_tween();
  t->to(n, Prop::PositionX, 100.0, 0.2, Trans::Linear)
      .to(n, Prop::Rotation, 90.0, 0.4, Trans::Linear)
      .call([&] { calls_at.push_back(frame); });
  // The first step lasts 0.4 s, set by the rotation, while x waits at 100 from frame 2. This step
  // begins in the update that ends the first, so its callback logs frame 4, but no time is left
  // over and y moves only in frame 5.
  t->then().call([&] { calls_at.push_back(frame); }).to(n, Prop::PositionY, 10.0, 0.1, Trans::Linear);
  std::vector<Sample> got;
  for (frame = 1; frame <= 5; ++frame) {
    tree.step(0.1);
    got.push_back({n->position.x, n->position.y, n->rotation, t->is_running()});
  }
  expect_samples(got, {
                          {50, 0, 22.5, true},
                          {100, 0, 45, true},
                          {100, 0, 67.5, true},
                          {100, 0, 90, true},
                          {100, 10, 90, false},
                      });
  // Each callback once, when its step begins.
  EXPECT_EQ(calls_at, (std::vector<int>{1, 4}));
  // The longest track of each step counts: 0.4 + 0.1. The 0.2 s track and the callbacks add
  // nothing.
  EXPECT_DOUBLE_EQ(t->total_duration(), 0.5);
}

TEST(Tweens, FromSetsTheStartAndBuildingStopsOnceStarted) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  n->position.x = 500.0;
  Tween* t = n->create_tween();
  // With the start forced to 0, a tenth of the time gives 10; starting from the current 500 would
  // give 460.
  t->to(n, Prop::PositionX, 100.0, 1.0, Trans::Linear).from(0.0);
  tree.step(0.1);
  EXPECT_NEAR(n->position.x, 10.0, 1e-9);
  // The tween has been stepped, so this is ignored and the total stays 1 s.
  t->then().to(n, Prop::PositionY, 99.0, 0.1);
  EXPECT_DOUBLE_EQ(t->total_duration(), 1.0);
  // A value of the wrong kind for the property is dropped, not written.
  Tween* wrong = n->create_tween();
  wrong->to(n, Prop::Position, 3.0, 0.1);
  tree.step(0.1);
  // Covers both refusals: neither the late track's 99 nor the single number 3 meant for a
  // two-number property reached y.
  EXPECT_EQ(n->position.y, 0.0);
}

// ---- Ending early ----

TEST(Tweens, EndingEarlyLeavesThingsWhereTheyAre) {
  struct Row {
    const char* what;
    bool kill_in_setter;
    // Runs once, after the first frame; null where the setter does the killing.
    std::function<void(SceneTree&, Node* target, Tween*)> cut;
    // A freed target does not stop the tween, which belongs to another node: it runs out its time
    // and emits finished. A killed one never does.
    bool ends_normally;
  };
  const Row rows[] = {
      {"killed", false, [](SceneTree&, Node*, Tween* t) { t->kill(); }, false},
      {"killed by its own setter", true, nullptr, false},
      {"target freed", false, [](SceneTree& tree, Node* target, Tween*) { tree.root().remove_child(target).reset(); },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    Node* owner = tree.root().add<Node>("Owner");
    Node* target = tree.root().add<Node>("Target");
    Weak<Node> target_alive(target);
    Tween* t = owner->create_tween();
    int setter_calls = 0;
    // Added before the position track so that a kill on its second call, in the second frame,
    // comes before x is written. x must then stay at 10 and not reach 20.
    t->to(
        [&](double) {
          if (++setter_calls == 2 && row.kill_in_setter) t->kill();
        },
        0.0, 1.0, 1.0);
    t->to(target, Prop::PositionX, 100.0, 1.0, Trans::Linear);
    int finished = 0;
    t->finished.connect(owner, [&] { ++finished; });
    tree.step(0.1);
    if (row.cut) row.cut(tree, target, t);
    for (int i = 0; i < 20; ++i) tree.step(0.1);
    EXPECT_EQ(finished, row.ends_normally ? 1 : 0);
    EXPECT_EQ(t->is_finished(), row.ends_normally);
    EXPECT_EQ(t->is_killed(), !row.ends_normally);
    // Null in the row that frees the target, where there is no position left to read.
    if (Node* still = target_alive.get()) {
      EXPECT_DOUBLE_EQ(still->position.x, 10.0);
    }
  }
}

// After resuming it touches only the log, because the tween may be gone by then.
Task await_and_log(Tween* t, std::vector<std::string>* log) {
  co_await *t;
  log->push_back("task");
}

TEST(Tweens, AFinishedHandlerThatFreesTheTweenStillLetsItsAwaitersGoOn) {
  SceneTree tree;
  Node* owner = tree.root().add<Node>("Owner");
  Node* waiter = tree.root().add<Node>("Waiter");
  std::vector<std::string> log;
  Tween* t = owner->create_tween();
  t->delay(0.1);
  // Connected to the waiter, which also runs the task, so both outlive the owner. Resetting the
  // removed owner destroys it at once, and the tween with it, while that tween is still emitting
  // finished.
  t->finished.connect(waiter, [&] {
    log.push_back("handler");
    tree.root().remove_child(owner).reset();
  });
  waiter->start(await_and_log(t, &log));
  tree.step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"handler", "task"}));
}

TEST(Tweens, DieWithTheirNode) {
  SceneTree tree;
  Node* owner = tree.root().add<Node>("Owner");
  Node* target = tree.root().add<Node>("Target");
  Tween* t = owner->create_tween();
  int setter_calls = 0;
  t->to([&](double) { ++setter_calls; }, 0.0, 1.0, 1.0);
  t->to(target, Prop::PositionX, 100.0, 1.0, Trans::Linear);
  tree.step(0.5);
  const double x = target->position.x;
  const int calls = setter_calls;
  // The free is deferred: the owner gets one more update, which accounts for the single extra
  // setter call expected below.
  owner->queue_free();
  tree.step(0.1);
  // Another full second, enough to bring x to 100 if the tween had outlived its owner.
  for (int i = 0; i < 10; ++i) tree.step(0.1);
  EXPECT_EQ(setter_calls, calls + 1);
  EXPECT_LT(target->position.x, 100.0);
  EXPECT_GE(target->position.x, x);
}

// ---- Letting ended tweens go ----

// A sequence that loops for as long as its node is up (a glow that breathes, an envelope that
// wiggles) lets each tween go once it has awaited it: the node keeps none per round, whether the
// tween ended on its own, was let go from inside the update that ended it, or was killed.
Task breathe(Node* node, int* rounds) {
  for (;;) {
    Tween* breath = node->create_tween();
    // Even rounds go to 10 and odd ones back to 0, so each round really moves the node.
    breath->to(node, Prop::PositionX, *rounds % 2 ? 0.0 : 10.0, 0.1, Trans::Linear);
    co_await *breath;
    EXPECT_TRUE(node->release_tween(breath));
    ++*rounds;
  }
}

TEST(Tweens, ALoopThatLetsEachTweenGoKeepsNoneOfThem) {
  SceneTree tree;
  Node* node = tree.root().add<Node>("Glow");
  int rounds = 0;
  node->start(breathe(node, &rounds));
  // 150 s of tweens lasting two frames each allow at most 1500 rounds; asking for 1000 leaves room
  // for one lost frame per hand-over.
  for (int i = 0; i < 3000; ++i) tree.step(0.05);
  EXPECT_GE(rounds, 1000);
  EXPECT_LE(node->held_tween_count(), 1u) << "only the breath under way";
  EXPECT_EQ(node->running_tween_count(), 1u);
}

TEST(Tweens, OnlyAnEndedTweenOfTheNodeCanBeLetGo) {
  SceneTree tree;
  Node* owner = tree.root().add<Node>("Owner");
  Node* other = tree.root().add<Node>("Other");
  Tween* running = owner->create_tween();
  running->to(owner, Prop::PositionX, 10.0, 1.0, Trans::Linear);
  EXPECT_FALSE(owner->release_tween(running)) << "still running";
  EXPECT_FALSE(other->release_tween(running)) << "not the other node's";
  tree.step(0.1);
  EXPECT_FALSE(owner->release_tween(running));
  for (int i = 0; i < 100 && running->is_running(); ++i) tree.step(0.1);
  EXPECT_DOUBLE_EQ(owner->position.x, 10.0) << "it ran to its end";
  EXPECT_TRUE(owner->release_tween(running));
  EXPECT_EQ(owner->held_tween_count(), 0u);
  // Killed and let go before any update set it aside: the next update frees it.
  Tween* killed = owner->create_tween();
  killed->to(owner, Prop::PositionX, 0.0, 1.0, Trans::Linear);
  tree.step(0.1);
  killed->kill();
  EXPECT_TRUE(owner->release_tween(killed));
  // Releasing succeeded, yet the tween still counts as held until the next update clears it.
  EXPECT_EQ(owner->held_tween_count(), 1u);
  tree.step(0.1);
  EXPECT_EQ(owner->held_tween_count(), 0u);
}

}  // namespace
}  // namespace eng
