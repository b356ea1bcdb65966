#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

constexpr double DT = 0.05;

// A 1 s tween must end 1 s after the moment it was made, on the clock, wherever in the frame it
// was made: from process(), from a task a clock wait woke, or from a task another tween woke.
struct Case {
  const char* where;
  std::function<void(Node&, SceneTree&, double*)> begin;
};

Task move_after(Task before, Node* node, double* started, double* ended) {
  co_await before;
  *started = node->tree()->game_clock().now();
  Tween* tween = node->create_tween();
  tween->to(node, Prop::PositionY, 100.0, 1.0);
  co_await *tween;
  *ended = node->tree()->game_clock().now();
}

Task clock_wait(SceneTree& tree, double secs) { co_await wait(tree.game_clock(), secs); }

Task tween_wait(Node* node, double secs) {
  Tween* tween = node->create_tween();
  tween->delay(secs);
  co_await *tween;
}

// The tween is made for a new node before the node joins the tree.
Task move_new_node_after(Task before, Node* parent, double* started, double* ended) {
  co_await before;
  *started = parent->tree()->game_clock().now();
  auto fresh = std::make_unique<Node>("Fresh");
  Tween* tween = fresh->create_tween();
  tween->to(fresh.get(), Prop::PositionY, 100.0, 1.0);
  parent->add_child(std::move(fresh));
  co_await *tween;
  *ended = parent->tree()->game_clock().now();
}

struct Starter : Node {
  std::function<void()> on_first_process;
  void process(double) override {
    if (on_first_process) std::exchange(on_first_process, nullptr)();
  }
};

TEST(TweenTiming, LastsItsDurationFromTheMomentItIsMade) {
  double ended = -1.0;
  double started = -1.0;
  const Case cases[] = {
      {"process", [&](Node& node, SceneTree&, double*) {
         static_cast<Starter&>(node).on_first_process = [&node, &started, &ended] {
           node.start(move_after(Task(), &node, &started, &ended));
         };
       }},
      {"clock wait", [&](Node& node, SceneTree& tree, double*) {
         node.start(move_after(clock_wait(tree, 0.3), &node, &started, &ended));
       }},
      {"tween end", [&](Node& node, SceneTree&, double*) {
         node.start(move_after(tween_wait(&node, 0.3), &node, &started, &ended));
       }},
      {"clock wait, for a node not yet in the tree", [&](Node& node, SceneTree& tree, double*) {
         node.start(move_new_node_after(clock_wait(tree, 0.3), &node, &started, &ended));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SceneTree tree;
    auto* node = tree.root().add<Starter>();
    started = ended = -1.0;
    c.begin(*node, tree, nullptr);
    for (int i = 0; i < 60 && ended < 0.0; ++i) tree.step(DT);
    ASSERT_GE(started, 0.0);
    EXPECT_NEAR(ended - started, 1.0, 1e-9);
    const Node* moved = node->child_named("Fresh") ? node->child_named("Fresh") : node;
    EXPECT_DOUBLE_EQ(moved->position.y, 100.0);
  }
}

// Made during the pause by a task that runs while paused, for a node that stands still: the tween
// waits out the pause and then still lasts its whole duration.
Task tween_for_paused_node(SceneTree& tree, Node* still, Tween** made) {
  co_await wait(tree.real_clock(), 0.2);
  *made = still->create_tween();
  (*made)->to(still, Prop::PositionX, 100.0, 1.0);
}

TEST(TweenTiming, ATweenMadeDuringThePauseLastsItsDurationAfterIt) {
  SceneTree tree;
  Node* overlay = tree.root().add<Node>("Overlay");
  overlay->process_mode = ProcessMode::Always;
  Node* still = tree.root().add<Node>("Still");
  Tween* made = nullptr;
  tree.set_paused(true);
  overlay->start(tween_for_paused_node(tree, still, &made));
  for (int i = 0; i < 10; ++i) tree.step(DT);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->elapsed(), 0.0);
  tree.set_paused(false);
  int frames = 0;
  while (made->is_running() && frames < 100) {
    tree.step(DT);
    ++frames;
  }
  EXPECT_EQ(frames, 20);
}

}  // namespace
}  // namespace eng
