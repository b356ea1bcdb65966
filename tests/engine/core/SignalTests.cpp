/*
 * Tests how a Signal behaves when its listeners, their owners, its connections or the signal
 * itself change or vanish, also in the middle of an emission. Two tests are tables whose rows each
 * supply one such change; the loop below the table emits around that change and compares which
 * handlers ran or how many. The rest cover memory held for dead listeners, moved or destroyed
 * signals, arguments passed by reference, and coroutines that wait for the next emission.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/core/Signal.hpp"

namespace eng {
namespace {

// Holds the signal inside a node, so that freeing the node from a handler destroys the signal
// while it is still emitting.
struct Emitter : Node {
  Signal<int> fired;
};

// Three listeners A, B and C on one signal; B does something to the signal or its listeners the
// first time it runs.
struct Scene {
  SceneTree tree;
  Emitter* emitter = nullptr;
  Node* owners[3] = {nullptr, nullptr, nullptr};
  Connection connections[3];
  std::vector<std::string> log;
  std::function<void(Scene&)> b_does;
  // Tells emit() whether the emitter still exists; the raw pointer above keeps its old value after
  // the node is freed.
  Weak<Node> emitter_alive;

  Scene() {
    emitter = tree.root().add<Emitter>();
    emitter_alive = Weak<Node>(emitter);
    const char* names[] = {"A", "B", "C"};
    // Connects in the order A, B, C, on which the expected lists rely. The same index finds a
    // listener's owner and its connection.
    for (int i = 0; i < 3; ++i) {
      owners[i] = tree.root().add<Node>(names[i]);
      connections[i] = listen(owners[i], names[i]);
    }
  }
  Connection listen(Node* owner, std::string name) {
    // The handler captures this, so a Scene has to stay at one address while its connections live.
    return emitter->fired.connect(owner, [this, name](int) {
      log.push_back(name);
      // Empties b_does before running the action, so a nested emission that reaches B again does
      // not repeat it. The action itself lives in the temporary that std::exchange returns, until
      // the call is over.
      if (name == "B" && b_does) std::exchange(b_does, nullptr)(*this);
    });
  }
  // Destroys the node on the spot: remove_child hands over ownership and reset() ends it, with no
  // wait for the end of a frame.
  void free(Node* n) { n->parent()->remove_child(n).reset(); }
  // The handlers that ran in one emission, or "gone" if the emitter is no more.
  std::vector<std::string> emit() {
    log.clear();
    if (!emitter_alive) return {"gone"};
    emitter->fired.emit(1);
    // The log belongs to the Scene, so it can still be read when a handler has just freed the
    // emitter.
    return log;
  }
};

using Names = std::vector<std::string>;

TEST(Signals, HandlersMayChangeTheSignalWhileItEmits) {
  struct Row {
    const char* what;
    std::function<void(Scene&)> b_does;
    Names first, second;
  };
  // The first list is the emission in which B acts, the second the one after it. A listener added
  // meanwhile waits for the next emission, and one removed before its turn is skipped. In "emits
  // again" the inner emission runs A, B and C while the outer one is still at B, and then the
  // outer one reaches its own C: A, B, A, B, C, C.
  const Row rows[] = {
      {"connects D", [](Scene& s) { s.listen(s.owners[0], "D"); }, {"A", "B", "C"}, {"A", "B", "C", "D"}},
      {"disconnects C", [](Scene& s) { s.connections[2].disconnect(); }, {"A", "B"}, {"A", "B"}},
      {"disconnects itself", [](Scene& s) { s.connections[1].disconnect(); }, {"A", "B", "C"}, {"A", "C"}},
      {"disconnects A", [](Scene& s) { s.connections[0].disconnect(); }, {"A", "B", "C"}, {"B", "C"}},
      {"disconnects everything", [](Scene& s) { s.emitter->fired.disconnect_all(); }, {"A", "B"}, {}},
      {"frees C's owner", [](Scene& s) { s.free(s.owners[2]); }, {"A", "B"}, {"A", "B"}},
      {"frees its own owner", [](Scene& s) { s.free(s.owners[1]); }, {"A", "B", "C"}, {"A", "C"}},
      {"frees the emitter", [](Scene& s) { s.free(s.emitter); }, {"A", "B"}, {"gone"}},
      {"emits again", [](Scene& s) { s.emitter->fired.emit(2); }, {"A", "B", "A", "B", "C", "C"}, {"A", "B", "C"}},
      {"connects D and disconnects it again",
       [](Scene& s) { s.listen(s.owners[0], "D").disconnect(); }, {"A", "B", "C"}, {"A", "B", "C"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Scene s;
    s.b_does = row.b_does;
    EXPECT_EQ(s.emit(), row.first);
    EXPECT_EQ(s.emit(), row.second);
  }
}

TEST(Signals, AConnectionEndsWhenItsOwnerDies) {
  struct Row {
    const char* what;
    // Connects a handler, returns what ends its owner.
    std::function<std::function<void()>(SceneTree&, Signal<>&, int*)> connect;
  };
  // Each row returns a closure instead of ending the owner itself, so that the loop can first show
  // the connection working.
  const Row rows[] = {
      {"node queued for release",
       [](SceneTree& tree, Signal<>& sig, int* calls) -> std::function<void()> {
         Node* n = tree.root().add<Node>();
         sig.connect(n, [calls] { ++*calls; });
         return [n, &tree] {
           // Queuing only asks for the release; the step carries it out.
           n->queue_free();
           tree.step(0.01);
         };
       }},
      {"node freed at once",
       [](SceneTree& tree, Signal<>& sig, int* calls) -> std::function<void()> {
         Node* n = tree.root().add<Node>();
         sig.connect(n, [calls] { ++*calls; });
         return [n, &tree] { tree.root().remove_child(n).reset(); };
       }},
      {"member function of a freed node",
       [](SceneTree& tree, Signal<>& sig, int* calls) -> std::function<void()> {
         struct Counter : Node {
           int* calls = nullptr;
           void count() { ++*calls; }
         };
         auto* n = tree.root().add<Counter>();
         n->calls = calls;
         // The node is both the owner of the connection and the object the member function is
         // called on.
         sig.connect(n, &Counter::count);
         return [n, &tree] { tree.root().remove_child(n).reset(); };
       }},
      {"lifetime destroyed",
       [](SceneTree&, Signal<>& sig, int* calls) -> std::function<void()> {
         // The optional lets the closure destroy the Lifetime on demand. The shared_ptr keeps it
         // alive after this lambda returns and lets std::function copy the closure.
         auto life = std::make_shared<std::optional<Lifetime>>(std::in_place);
         sig.connect(**life, [calls] { ++*calls; });
         return [life] { life->reset(); };
       }},
      {"lifetime reset",
       [](SceneTree&, Signal<>& sig, int* calls) -> std::function<void()> {
         auto life = std::make_shared<Lifetime>();
         sig.connect(*life, [calls] { ++*calls; });
         // Calls the Lifetime's own reset(), so the object itself lives on, unlike in the row
         // above, where the optional destroys it.
         return [life] { life->reset(); };
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    Signal<> sig;
    int calls = 0;
    const std::function<void()> end_owner = row.connect(tree, sig, &calls);
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sig.connection_count(), 1u);
    end_owner();
    // Checked before the next emission: the count has to be right without an emission to discover
    // the dead owner.
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit();
    EXPECT_EQ(calls, 1);
  }
}

// A signal that never emits (a pause toggle during a long run) still lets go of the listeners
// that died: one short-lived listener after another leaves it holding a handful, not thousands.
TEST(Signals, ASignalThatNeverEmitsDropsDeadListeners) {
  SceneTree tree;
  Signal<bool> seldom;
  Node* lasting = tree.root().add<Node>();
  seldom.connect(lasting, [](bool) {});
  for (int i = 0; i < 10000; ++i) {
    Node* brief = tree.root().add<Node>();
    seldom.connect(brief, [](bool) {});
    tree.root().remove_child(brief).reset();
  }
  EXPECT_EQ(seldom.connection_count(), 1u);
  // Dead slots may linger for a while, but their number must stay bounded however many listeners
  // have come and gone.
  EXPECT_LE(seldom.held_slots(), 32u);
  int heard = 0;
  seldom.connect(lasting, [&heard](bool) { ++heard; });
  seldom.emit(true);
  EXPECT_EQ(heard, 1);
}

TEST(Signals, MisuseIsHarmless) {
  SceneTree tree;
  Node* owner = tree.root().add<Node>();
  int calls = 0;
  Connection kept;
  {
    Signal<int> gone;
    kept = gone.connect(owner, [&](int) { ++calls; });
    EXPECT_TRUE(kept.connected());
  }
  // The signal is gone: asking about or ending the connection does nothing.
  EXPECT_FALSE(kept.connected());
  kept.disconnect();
  kept.disconnect();

  Signal<int> from;
  from.connect(owner, [&](int) { ++calls; });
  // The move takes the listener along and leaves the source as a signal without any.
  Signal<int> to(std::move(from));
  from.emit(1);  // moved from: nobody listens
  EXPECT_EQ(from.connection_count(), 0u);
  EXPECT_EQ(calls, 0);
  to.emit(1);
  EXPECT_EQ(calls, 1);

  // An owner that died before anyone emitted, and a connection with nothing to call.
  Node* brief = tree.root().add<Node>();
  to.connect(brief, [&](int) { ++calls; });
  tree.root().remove_child(brief).reset();
  // Calling an empty std::function would throw std::bad_function_call, so this connection must be
  // neither called nor counted.
  to.connect(owner, std::function<void(int)>());
  to.emit(1);
  EXPECT_EQ(calls, 2);
  // What is left is the one listener that came over from the moved signal.
  EXPECT_EQ(to.connection_count(), 1u);
}

TEST(Signals, EventsPassedByReferenceCanBeMarkedHandled) {
  SceneTree tree;
  Signal<InputEvent&> arrived;
  std::vector<bool> seen_handled;
  arrived.connect(&tree.root(), [](InputEvent& e) { e.handled = true; });
  // Runs second and sees the mark set by the first handler, because both get the caller's own
  // event and not a copy.
  arrived.connect(&tree.root(), [&](InputEvent& e) { seen_handled.push_back(e.handled); });
  InputEvent e = InputEvent::press({1, 2});
  arrived.emit(e);
  EXPECT_TRUE(e.handled);
  EXPECT_EQ(seen_handled, std::vector<bool>{true});
}

// ---- Awaiting an emission ----

Task collect(Signal<int, std::string>& sig, std::vector<std::string>* log, int times) {
  for (int i = 0; i < times; ++i) {
    // A new next() on each turn ties every turn to an emission of its own, so a single emission
    // cannot carry the task through two.
    auto [n, text] = co_await sig.next();
    log->push_back("task " + std::to_string(n) + text);
  }
}

TEST(Signals, TasksAwaitingTheNextEmissionResumeAfterTheHandlersOncePerEmission) {
  SceneTree tree;
  auto sig = std::make_unique<Signal<int, std::string>>();
  std::vector<std::string> log;
  sig->connect(&tree.root(), [&](int n, const std::string& text) { log.push_back("handler " + std::to_string(n) + text); });
  Node* n = tree.root().add<Node>();
  // The two tasks differ only in length: after two emissions the first is done, while the second
  // is waiting again when the signal is destroyed.
  Task& twice = n->start(collect(*sig, &log, 2));
  Task& forever = n->start(collect(*sig, &log, 100));
  sig->emit(1, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"handler 1a", "task 1a", "task 1a"}));
  log.clear();
  sig->emit(2, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"handler 2b", "task 2b", "task 2b"}));
  EXPECT_TRUE(twice.completed());
  // The signal goes away with a task still waiting on it: that task is released, not resumed.
  log.clear();
  sig.reset();
  EXPECT_TRUE(forever.cancelled());
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace eng
