/*
 * Tests when coroutine tasks run, what they can wait for and what ends them. Small coroutines are
 * started on nodes, the tree is driven by fixed steps or a signal is emitted, and the outcome is
 * read from counters, flags and the task's own state. A node owns the tasks started on it, so
 * freeing the node must destroy their frames and must release whoever awaits them. A FrameProbe
 * passed by value lives in the coroutine frame and reports the end of that frame through a
 * counter, which shows leaks as well as early releases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreProbes.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

using test::FrameProbe;
using test::Hook;

// Two steps make up the 0.1 s wait used throughout, and four make up 0.2 s; the expected counts
// below depend on this.
constexpr double DT = 0.05;

// ---- Tasks of a freed node ----

// A scene with a node that outlives the doomed one and owns what it waits on.
struct World {
  SceneTree tree;
  Node* keeper = nullptr;
  // Declared after the tree and so destroyed before it: when the whole World goes, the signal ends
  // while tasks may still be waiting on it.
  Signal<int> ping;
  World() { keeper = tree.root().add<Node>("Keeper"); }
};

// Each waits for one kind of thing over and over, counting how often it got through.
Task loop_on_game_clock(World& w, Node&, FrameProbe, int* resumes) {
  // Neither this loop nor its siblings below ever return, so a task running one ends only when its
  // frame is destroyed.
  for (;;) {
    co_await wait(w.tree.game_clock(), 0.1);
    ++*resumes;
  }
}
Task loop_on_real_clock(World& w, Node&, FrameProbe, int* resumes) {
  for (;;) {
    co_await wait(w.tree.real_clock(), 0.1);
    ++*resumes;
  }
}
Task loop_on_next_frame(World&, Node&, FrameProbe, int* resumes) {
  for (;;) {
    co_await next_frame();
    ++*resumes;
  }
}
Task loop_on_signal(World& w, Node&, FrameProbe, int* resumes) {
  for (;;) {
    co_await w.ping.next();
    ++*resumes;
  }
}
Task loop_on_own_tween(World&, Node& self, FrameProbe, int* resumes) {
  for (;;) {
    // Needs a new tween on each turn: awaiting a finished one continues at once, and the loop
    // would then spin without ever suspending. This tween belongs to the same node as the task, so
    // both go together.
    Tween* t = self.create_tween();
    t->delay(0.1);
    co_await *t;
    ++*resumes;
  }
}
Task loop_on_keeper_tween(World& w, Node&, FrameProbe, int* resumes) {
  for (;;) {
    // The tween belongs to the keeper and still finishes after the waiting node is gone; it must
    // not resume the destroyed frame then.
    Tween* t = w.keeper->create_tween();
    t->delay(0.1);
    co_await *t;
    ++*resumes;
  }
}
Task short_job(Clock& clock, double secs) { co_await wait(clock, secs); }
Task loop_on_keeper_task(World& w, Node&, FrameProbe, int* resumes) {
  for (;;) {
    // The job is owned by the keeper and runs on after its awaiter has been destroyed.
    co_await w.keeper->start(short_job(w.tree.game_clock(), 0.1));
    ++*resumes;
  }
}
Task loop_on_sub_task(World& w, Node&, FrameProbe, int* resumes) {
  for (;;) {
    // Here the job is a temporary inside the awaiting frame, so destroying that frame takes the
    // job and its clock wait along.
    co_await short_job(w.tree.game_clock(), 0.1);
    ++*resumes;
  }
}

// Gives all kinds of wait one signature, so that the test can pair each of them with each way of
// freeing the node.
struct WaitKind {
  const char* what;
  Task (*make)(World&, Node&, FrameProbe, int*);
};

constexpr WaitKind WAIT_KINDS[] = {
    {"game clock", loop_on_game_clock},   {"real clock", loop_on_real_clock},
    {"next frame", loop_on_next_frame},   {"signal", loop_on_signal},
    {"own tween", loop_on_own_tween},     {"other node's tween", loop_on_keeper_tween},
    {"other node's task", loop_on_keeper_task}, {"sub-task", loop_on_sub_task},
};

// The doomed node sits under a holder that is the current screen, behind a sibling that can free
// it in the middle of a frame.
struct Doomed {
  // Held by pointer so that one of the cases can destroy the whole tree. The node pointers below
  // dangle from then on, which is why the loops look at world before each turn.
  std::unique_ptr<World> world = std::make_unique<World>();
  test::Hook* sibling = nullptr;
  Node* holder = nullptr;
  Node* victim = nullptr;
  Doomed() {
    holder = world->tree.screen_layer().add<Node>("Holder");
    sibling = holder->add<Hook>("Sibling");
    victim = holder->add<Node>("Victim");
  }
};

// A way either frees the node on the spot, or only queues it or installs a callback that frees it
// during a later emission or step.
struct FreeWay {
  const char* what;
  std::function<void(Doomed&)> free;
};

TEST(Tasks, TasksOfAFreedNodeAreDestroyedAndNeverResume) {
  const FreeWay ways[] = {
      {"queue_free", [](Doomed& d) { d.victim->queue_free(); }},
      {"queue_free of its parent", [](Doomed& d) { d.holder->queue_free(); }},
      {"freed at once between frames", [](Doomed& d) { d.holder->remove_child(d.victim).reset(); }},
      {"freed at once by a sibling's process()",
       [](Doomed& d) {
         d.sibling->on_process = [&d](double) {
           d.holder->remove_child(d.victim).reset();
           d.sibling->on_process = nullptr;
         };
       }},
      {"freed by a handler of the signal it waits for",
       [](Doomed& d) {
         // Handlers run before the tasks awaiting the same emission, so for the signal wait the
         // victim dies between the emission's start and its own resumption. The connection belongs
         // to the keeper and outlives the victim, so the null check has to cover later emissions.
         d.world->ping.connect(d.world->keeper, [&d](int) {
           if (d.victim) d.holder->remove_child(d.victim).reset();
           d.victim = nullptr;
         });
       }},
      {"screen change", [](Doomed& d) { d.world->tree.change_screen([] { return std::make_unique<Node>(); }); }},
      {"the whole tree goes", [](Doomed& d) { d.world.reset(); }},
  };
  // Runs 8 kinds of wait against 7 ways of freeing, 56 cases, each in a world of its own.
  for (const WaitKind& kind : WAIT_KINDS) {
    for (const FreeWay& way : ways) {
      SCOPED_TRACE(std::string(kind.what) + " / " + way.what);
      Doomed d;
      int frames_gone = 0;
      int resumes = 0;
      d.victim->start(kind.make(*d.world, *d.victim, FrameProbe(&frames_gone), &resumes));
      // Let it get through its wait a few times first, so that it really is in a loop of waits.
      for (int i = 0; i < 6; ++i) {
        d.world->ping.emit(i);
        d.world->tree.step(DT);
      }
      ASSERT_GT(resumes, 0);
      const int before = resumes;
      way.free(d);
      for (int i = 0; d.world && i < 10; ++i) {
        d.world->ping.emit(i);
        d.world->tree.step(DT);
      }
      // A resumption may slip in before a deferred free; none after the node is gone.
      EXPECT_LE(resumes, before + 1);
      // Ten further frames cover 0.5 s, five times the length of the waits, so a wake-up still
      // pending somewhere would show as a changed count.
      const int after_free = resumes;
      for (int i = 0; d.world && i < 10; ++i) {
        d.world->ping.emit(i);
        d.world->tree.step(DT);
      }
      EXPECT_EQ(resumes, after_free);
      // Exactly one: 0 would mean a leaked frame, 2 a probe that ended twice.
      EXPECT_EQ(frames_gone, 1);
    }
  }
}

// ---- Awaiting the task of a freed node ----

Task await_job(Task& job, FrameProbe, bool* resumed) {
  co_await job;
  *resumed = true;
}
// Puts one more frame between the job and its awaiter, so a release has to pass through the
// sub-task to reach the outer task.
Task relay(Task& job) { co_await job; }
Task await_job_through_sub_task(Task& job, FrameProbe, bool* resumed) {
  co_await relay(job);
  *resumed = true;
}

TEST(Tasks, AwaitingATaskOfAFreedNodeIsReleasedNotHungNorResumed) {
  struct Case {
    const char* what;
    Task (*make)(Task&, FrameProbe, bool*);
    bool same_node;
  };
  const Case cases[] = {
      {"awaiter on another node", await_job, false},
      {"awaiter through a sub-task", await_job_through_sub_task, false},
      {"awaiter on the same node", await_job, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneTree tree;
    Node* doomed = tree.root().add<Node>("Doomed");
    Node* waiter_node = tree.root().add<Node>("Waiter");
    Node* home = c.same_node ? doomed : waiter_node;
    // Ten seconds is far beyond the three short steps that follow, so the job is certain to be
    // pending when its node goes.
    Task& job = doomed->start(short_job(tree.game_clock(), 10.0));
    // Several awaiters of one task, as when a screen and its elements wait for the same slide.
    constexpr int AWAITERS = 3;
    int frames_gone = 0;
    bool resumed[AWAITERS] = {false, false, false};
    for (int i = 0; i < AWAITERS; ++i) home->start(c.make(job, FrameProbe(&frames_gone), &resumed[i]));
    tree.step(DT);
    doomed->queue_free();
    tree.step(DT);
    tree.step(DT);
    // On the same node there is nothing left to ask, since the node itself has been freed.
    if (!c.same_node) {
      EXPECT_EQ(waiter_node->running_task_count(), 0u);
    }
    EXPECT_EQ(frames_gone, AWAITERS);
    // Another 12 s carries the clock past the end of the 10 s job, so a wake-up left behind would
    // fire here.
    for (int i = 0; i < 120; ++i) tree.step(0.1);
    for (bool r : resumed) EXPECT_FALSE(r);
  }
}

Task await_tween_probed(Tween* tween, FrameProbe, bool* resumed) {
  co_await *tween;
  *resumed = true;
}

TEST(Tasks, AwaitingAKilledOrOrphanedTweenIsReleased) {
  SceneTree tree;
  Node* owner = tree.root().add<Node>("Owner");
  Node* waiter = tree.root().add<Node>("Waiter");
  // Both tweens belong to one node and the waiters to another. One tween is killed directly, the
  // other goes with its owner, and either way the waiter must be let go.
  Tween* killed = owner->create_tween();
  killed->delay(1.0);
  Tween* orphaned = owner->create_tween();
  orphaned->delay(1.0);
  int frames_gone = 0;
  // Shared by both waiters: it stays false only if neither of them gets past its await.
  bool resumed = false;
  waiter->start(await_tween_probed(killed, FrameProbe(&frames_gone), &resumed));
  waiter->start(await_tween_probed(orphaned, FrameProbe(&frames_gone), &resumed));
  tree.step(DT);
  killed->kill();
  owner->queue_free();
  tree.step(DT);
  tree.step(DT);
  EXPECT_EQ(waiter->running_task_count(), 0u);
  EXPECT_EQ(frames_gone, 2);
  EXPECT_FALSE(resumed);
}

// ---- Things already finished ----

Task completes_at_once() { co_return; }

// Things that have already run their course by the time a task awaits them.
struct Finished {
  SceneTree tree;
  Hook* hook = nullptr;
  Tween* tween = nullptr;
  Task* task = nullptr;
  Finished() {
    hook = tree.root().add<Hook>("Hook");
    tween = hook->create_tween();
    tween->delay(0.1);
    // Keeps the address of the task that start() returns a reference to; it has to stay valid
    // after the task has finished.
    task = &hook->start(short_job(tree.game_clock(), 0.1));
    // Long enough for the finished task's frame to be released as well.
    for (int i = 0; i < 6; ++i) tree.step(DT);
  }
};

using Await = Task (*)(Finished&, std::uint64_t* continued_in_frame);

// This and the functions below note the frame in which they got past their await, so the test can
// tell continuing at once from continuing a frame later.
Task await_done_task(Finished& f, std::uint64_t* at) {
  co_await *f.task;
  *at = f.tree.frame_count();
}
Task await_sync_task(Finished& f, std::uint64_t* at) {
  co_await completes_at_once();
  *at = f.tree.frame_count();
}
Task await_empty_task(Finished& f, std::uint64_t* at) {
  co_await Task();
  *at = f.tree.frame_count();
}
Task await_done_tween(Finished& f, std::uint64_t* at) {
  co_await *f.tween;
  *at = f.tree.frame_count();
}
Task await_zero_wait(Finished& f, std::uint64_t* at) {
  co_await wait(f.tree.game_clock(), 0.0);
  *at = f.tree.frame_count();
}
Task await_negative_wait(Finished& f, std::uint64_t* at) {
  co_await wait(f.tree.real_clock(), -1.0);
  *at = f.tree.frame_count();
}

// Suspends for real first and notes the frame in which the clock woke it. The inner await then has
// to finish in that same frame, although the task is now being resumed by the clock and not run by
// start().
Task after_clock_wake(Finished& f, Await inner, std::uint64_t* woke, std::uint64_t* at) {
  co_await wait(f.tree.game_clock(), 0.1);
  *woke = f.tree.frame_count();
  co_await inner(f, at);
}

TEST(Tasks, AwaitingSomethingFinishedContinuesAtOnce) {
  struct Row {
    const char* what;
    Await await;
  };
  const Row rows[] = {
      {"completed task", await_done_task},    {"task that completes synchronously", await_sync_task},
      {"empty task", await_empty_task},       {"finished tween", await_done_tween},
      {"zero wait", await_zero_wait},         {"negative wait on the real clock", await_negative_wait},
  };
  // Has all bits set, a value the frame count cannot reach in these few steps, so it cannot be
  // mistaken for a recorded frame.
  constexpr std::uint64_t NOT_YET = ~std::uint64_t{0};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      SCOPED_TRACE("started between frames");
      Finished f;
      std::uint64_t at = NOT_YET;
      f.hook->start(row.await(f, &at));
      // No step lies between the start and this check, so the task must have passed its await
      // inside start() itself.
      EXPECT_EQ(at, f.tree.frame_count());
    }
    {
      SCOPED_TRACE("started from process()");
      Finished f;
      std::uint64_t at = NOT_YET;
      bool inside_start = false;
      f.hook->on_process = [&](double) {
        f.hook->on_process = nullptr;
        f.hook->start(row.await(f, &at));
        // Compared right after start() and still within process(); after the step it would be too
        // late to tell whether the task continued at once or later in the frame.
        inside_start = at == f.tree.frame_count();
      };
      f.tree.step(DT);
      EXPECT_TRUE(inside_start);
    }
    {
      SCOPED_TRACE("after a clock wait woke the task");
      Finished f;
      std::uint64_t woke = NOT_YET, at = NOT_YET;
      f.hook->start(after_clock_wake(f, row.await, &woke, &at));
      for (int i = 0; i < 4 && at == NOT_YET; ++i) f.tree.step(DT);
      ASSERT_NE(woke, NOT_YET);
      EXPECT_EQ(at, woke);
    }
  }
}

// ---- Starting a task ----

Task logged_child(std::vector<std::string>* log) {
  log->push_back("child");
  co_await completes_at_once();
  log->push_back("child done");
}

// The child completes at once and the wait of 0 s does not suspend, so everything up to "suspends"
// is logged before start() returns. The 0.1 s wait is the first to hand control back to the
// caller.
Task logged_detached(Clock& clock, std::vector<std::string>* log) {
  log->push_back("begin");
  co_await logged_child(log);
  co_await wait(clock, 0.0);
  log->push_back("suspends");
  co_await wait(clock, 0.1);
  log->push_back("resumed");
}

// Logs on both sides of start() without awaiting the new task, so the order of the lines shows the
// new task running nested between them.
Task starter_task(Node& home, Clock& clock, std::vector<std::string>* log) {
  co_await wait(clock, 0.05);
  log->push_back("parent before");
  home.start(logged_detached(clock, log));
  log->push_back("parent after");
}

TEST(Tasks, ADetachedTaskRunsSynchronouslyUpToItsFirstRealSuspension) {
  const std::vector<std::string> up_to_suspension{"begin", "child", "child done", "suspends"};
  {
    SCOPED_TRACE("between frames");
    SceneTree tree;
    std::vector<std::string> log;
    tree.root().start(logged_detached(tree.game_clock(), &log));
    EXPECT_EQ(log, up_to_suspension);
  }
  {
    SCOPED_TRACE("from process()");
    SceneTree tree;
    std::vector<std::string> log;
    Hook* hook = tree.root().add<Hook>();
    hook->on_process = [&](double) {
      hook->on_process = nullptr;
      hook->start(logged_detached(tree.game_clock(), &log));
      log.push_back("process goes on");
    };
    tree.step(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "child", "child done", "suspends", "process goes on"}));
  }
  {
    SCOPED_TRACE("from another task");
    SceneTree tree;
    std::vector<std::string> log;
    tree.root().start(starter_task(tree.root(), tree.game_clock(), &log));
    tree.step(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"parent before", "begin", "child", "child done", "suspends",
                                             "parent after"}));
    // Covers the started task's 0.1 s wait, which began during the step before.
    tree.step(0.1);
    EXPECT_EQ(log.back(), "resumed");
  }
}

TEST(Tasks, ANodeStartingManyShortTasksKeepsEveryReferenceAndCountsOnlyTheRunningOnes) {
  SceneTree tree;
  Node* n = tree.root().add<Node>();
  std::vector<Task*> started;
  for (int frame = 0; frame < 50; ++frame) {
    // The remainder picks waits of 0, 0.1 and 0.2 s in turn. The addresses are kept while a
    // thousand tasks are started, so the node must not move a Task it already holds.
    for (int i = 0; i < 20; ++i) started.push_back(&n->start(short_job(tree.game_clock(), 0.1 * (i % 3))));
    tree.step(DT);
  }
  // Of every 20, 7 wait 0 s, 7 wait 0.1 s (two frames) and 6 wait 0.2 s (four frames): still
  // running are the last frame's 0.1 s and 0.2 s waits and the 0.2 s waits of the two before it.
  EXPECT_EQ(n->running_task_count(), 7u + 6u + 6u + 6u);
  for (int i = 0; i < 10; ++i) tree.step(DT);
  EXPECT_EQ(n->running_task_count(), 0u);
  for (Task* t : started) EXPECT_TRUE(t->completed());
}

// ---- Long synchronous chains ----

// A million awaits that never suspend: each must come back without deepening the stack, also at -O0
// under the address sanitizer.
constexpr int MANY = 1'000'000;

Task many_sync_tasks(int* count) {
  for (int i = 0; i < MANY; ++i) {
    co_await completes_at_once();
    ++*count;
  }
}
// Awaits the same finished task and tween again on every turn; being finished is a lasting state
// that an await does not use up.
Task many_finished(Finished& f, int* count) {
  for (int i = 0; i < MANY; ++i) {
    co_await *f.task;
    co_await *f.tween;
    co_await wait(f.tree.game_clock(), 0.0);
    ++*count;
  }
}
// A depth of 3 makes four frames, for depths 3, 2, 1 and 0. With MANY / 4 nests that is again a
// million sub-tasks.
Task nested_sync(int depth) {
  if (depth > 0) co_await nested_sync(depth - 1);
}
Task many_short_nests(int* count) {
  for (int i = 0; i < MANY / 4; ++i) {
    co_await nested_sync(3);
    ++*count;
  }
}

TEST(Tasks, AMillionSynchronousAwaitsDoNotGrowTheStack) {
  struct Row {
    const char* what;
    std::function<Task(Finished&, int*)> make;
    int expected;
  };
  const Row rows[] = {
      {"sub-tasks that complete at once", [](Finished&, int* n) { return many_sync_tasks(n); }, MANY},
      {"finished task, tween and zero wait", [](Finished& f, int* n) { return many_finished(f, n); }, MANY},
      {"short nests of sub-tasks", [](Finished&, int* n) { return many_short_nests(n); }, MANY / 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Finished f;
    int count = 0;
    Task& t = f.hook->start(row.make(f, &count));
    // No step has been made: the whole run, a million turns in two of the rows, takes place inside
    // start().
    EXPECT_EQ(count, row.expected);
    EXPECT_TRUE(t.completed());
  }
}

Task link(Task& before, int* count) {
  co_await before;
  ++*count;
}
Task first_link(Signal<>& go, int* count) {
  co_await go.next();
  ++*count;
}

// A long line of tasks, each waiting for the one before, all set off or all released at once.
constexpr int CHAIN = 1'000'000;

TEST(Tasks, ALongChainOfAwaitingTasksEndsWithoutDeepeningTheStack) {
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "released by freeing their node" : "completed by one emission");
    SceneTree tree;
    Node* holder = tree.root().add<Node>("Holder");
    Signal<> go;
    int count = 0;
    Task* last = &holder->start(first_link(go, &count));
    // Each link holds a reference to the task before it, so the tasks must keep their addresses
    // while the node takes on a million of them.
    for (int i = 1; i < CHAIN; ++i) last = &holder->start(link(*last, &count));
    if (release) {
      // Frees every link at once. The pointer last is not used in this branch, since its task goes
      // with the node.
      holder->queue_free();
      tree.step(DT);
      go.emit();
      EXPECT_EQ(count, 0);
    } else {
      go.emit();
      // One emission wakes the first link, whose end wakes the second, and so on down the line;
      // each adds 1 before emit() returns.
      EXPECT_EQ(count, CHAIN);
      EXPECT_TRUE(last->completed());
    }
  }
}

// ---- Detached tasks ----

Task probed_wait(Clock& clock, double secs, FrameProbe) { co_await wait(clock, secs); }
// A local that, as the frame holding it goes, starts one more task on the same node.
struct StartsOnItsEnd {
  Node* home;
  Clock* clock;
  int* started;
  // Runs while the frame is being destroyed, so the node must be able to take on a new task in the
  // middle of releasing an old one.
  ~StartsOnItsEnd() {
    ++*started;
    home->start_detached(short_job(*clock, 0.1));
  }
};
Task awaits_tween_then_starts(Tween* tween, Node& home, Clock& clock, int* started) {
  // Never reached by normal flow when the tween is killed: the destructor then runs because the
  // suspended frame is destroyed.
  StartsOnItsEnd parting{&home, &clock, started};
  co_await *tween;
}

// A detached task goes once it has finished, however it ended, so a node that lives for the
// whole run holds nothing per task; one still running goes with its node, never resumed.
TEST(Tasks, DetachedTasksAreFreedOnceFinished) {
  {
    SCOPED_TRACE("a thousand that complete, some at once");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    int freed = 0;
    for (int i = 0; i < 1000; ++i) n->start_detached(probed_wait(tree.game_clock(), 0.1 * (i % 3), FrameProbe(&freed)));
    // Of the thousand, 334 wait 0 s and are done before start_detached() returns, which leaves 333
    // waits of 0.1 s and 333 of 0.2 s.
    EXPECT_EQ(n->running_task_count(), 666u);
    for (int f = 0; f < 6; ++f) tree.step(DT);
    EXPECT_EQ(freed, 1000);
    EXPECT_EQ(n->running_task_count(), 0u);
    // Stricter than the running count above: the finished tasks must also have been dropped from
    // what the node keeps.
    EXPECT_EQ(n->held_task_count(), 0u);
  }
  {
    SCOPED_TRACE("cancelled, and its frame's end starts another");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    Tween* tween = n->create_tween();
    tween->delay(1.0);
    int started = 0;
    n->start_detached(awaits_tween_then_starts(tween, *n, tree.game_clock(), &started));
    tween->kill();
    tree.step(DT);
    EXPECT_EQ(started, 1);
    // Time for the parting task, which waits 0.1 s, to finish and be dropped in its turn.
    for (int f = 0; f < 4; ++f) tree.step(DT);
    EXPECT_EQ(n->held_task_count(), 0u);
  }
  {
    SCOPED_TRACE("still running when its node goes");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    int freed = 0;
    n->start_detached(probed_wait(tree.game_clock(), 1.0, FrameProbe(&freed)));
    tree.step(DT);
    EXPECT_EQ(freed, 0);
    n->queue_free();
    tree.step(DT);
    EXPECT_EQ(freed, 1);
    // Steps on for 1.5 s, past the 1 s wait of the freed task, so that a wake-up still held by the
    // clock would come due.
    for (int f = 0; f < 30; ++f) tree.step(DT);
  }
  {
    SCOPED_TRACE("an empty one");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    n->start_detached(Task());
    tree.step(DT);
    EXPECT_EQ(n->held_task_count(), 0u);
  }
}

// ---- Misuse ----

Task await_slot_next_frame(Task** slot, bool* resumed) {
  // Gives the caller a frame to store this task's own address in the slot, which is known only
  // once start() has returned.
  co_await next_frame();
  co_await **slot;
  *resumed = true;
}
Task await_task(Task& other, bool* resumed) {
  co_await other;
  *resumed = true;
}
Task await_tween(Tween* tween) { co_await *tween; }

TEST(Tasks, MisuseEndsTheTaskInsteadOfHangingOrCrashing) {
  {
    SCOPED_TRACE("a task that awaits itself");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    Task* slot = nullptr;
    bool resumed = false;
    Task& self = n->start(await_slot_next_frame(&slot, &resumed));
    slot = &self;
    tree.step(DT);
    tree.step(DT);
    // The task could only wait for its own end, so it is cancelled, and the line after its await
    // never runs.
    EXPECT_TRUE(self.cancelled());
    EXPECT_EQ(n->running_task_count(), 0u);
    EXPECT_FALSE(resumed);
  }
  {
    SCOPED_TRACE("awaiting a cancelled task");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    Tween* tween = n->create_tween();
    tween->delay(1.0);
    // Only a means to get a cancelled task: its tween is killed before it can finish.
    Task& cancelled = n->start(await_tween(tween));
    tween->kill();
    tree.step(DT);
    ASSERT_TRUE(cancelled.cancelled());
    bool resumed = false;
    Task& late = n->start(await_task(cancelled, &resumed));
    // Cancelled already inside start(), with no step in between: a task that will never complete
    // is not worth waiting for.
    EXPECT_TRUE(late.cancelled());
    EXPECT_FALSE(resumed);
  }
  {
    SCOPED_TRACE("starting an empty or finished task");
    SceneTree tree;
    Node* n = tree.root().add<Node>();
    Task& empty = n->start(Task());
    EXPECT_TRUE(empty.completed());
    Task done = completes_at_once();
    // Runs the task to its end without a node. Moving it into one afterwards must neither run it
    // again nor count it as running.
    done.start();
    ASSERT_TRUE(done.completed());
    Task& again = n->start(std::move(done));
    EXPECT_TRUE(again.completed());
    EXPECT_EQ(n->running_task_count(), 0u);
  }
}

}  // namespace
}  // namespace eng
