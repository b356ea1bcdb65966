/*
 * Exercises the scene tree's structure and what lives on it: moving nodes, groups, deferred
 * release, tints, element templates and clips. Many tests are tables whose rows hold a small
 * function that acts on a fresh tree, followed by a common check after one or more steps. Weak
 * references tell whether a node still exists, since raw pointers cannot. A release asked for with
 * queue_free happens at the end of step(), while taking a node out with remove_child hands its
 * ownership to the caller at once. The clip tests advance a ClipPlayer in 0.1 s frames and watch
 * its end signal and the tasks waiting on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreProbes.hpp"
#include "engine/core/ClipPlayer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"

namespace eng {
namespace {

using test::Hook;

constexpr double DT = 0.05;

// ---- Reparenting ----

struct Placement {
  Vec2 position;
  // In degrees: one row below adds 170 and 40 to get past half a circle.
  double rotation;
  Vec2 scale;
  Vec2 pivot;
};

void place(Node* n, const Placement& p) {
  n->position = p.position;
  n->rotation = p.rotation;
  n->scale = p.scale;
  n->pivot = p.pivot;
}

// Compares the finished maps rather than position, rotation and scale, because reparenting has to
// change those local values to keep the picture the same. The tolerance covers rounding from
// undoing one parent and applying another.
void expect_same_map(const Transform2D& got, const Transform2D& want) {
  EXPECT_NEAR(got.a, want.a, 1e-9);
  EXPECT_NEAR(got.b, want.b, 1e-9);
  EXPECT_NEAR(got.c, want.c, 1e-9);
  EXPECT_NEAR(got.d, want.d, 1e-9);
  EXPECT_NEAR(got.tx, want.tx, 1e-9);
  EXPECT_NEAR(got.ty, want.ty, 1e-9);
}

TEST(NodeTree, ReparentKeepsTheNodeWhereItIsOnScreen) {
  struct Row {
    const char* what;
    Placement old_parent, node, new_parent;
  };
  // In the first row the node sits at (10+5, 20+5) = (15, 25) on screen, so under the parent at
  // (-40, 300) its local position has to become (55, -275). The row with the uneven parent keeps
  // the node unturned: a turn combined with uneven scale gives a skew, which position, rotation
  // and scale cannot express.
  const Row rows[] = {
      {"moves only", {{10, 20}, 0, {1, 1}, {}}, {{5, 5}, 0, {1, 1}, {}}, {{-40, 300}, 0, {1, 1}, {}}},
      {"turned and scaled on both sides",
       {{100, 50}, 30, {2, 2}, {4, 4}},
       {{12, -7}, 15, {0.5, 0.5}, {10, 5}},
       {{300, 200}, -45, {1.5, 1.5}, {-20, 8}}},
      {"from a mirrored parent", {{640, 0}, 0, {-1, 1}, {}}, {{30, 40}, 20, {1, 1}, {3, 3}}, {{0, 0}, 90, {1, 1}, {}}},
      {"into a parent scaled unevenly", {{0, 0}, 0, {1, 1}, {}}, {{8, 9}, 0, {3, 1}, {2, 2}}, {{50, 50}, 0, {2, 0.5}, {}}},
      {"a turn past half a circle", {{0, 0}, 170, {1, 1}, {}}, {{1, 2}, 40, {1, 1}, {}}, {{5, 5}, -100, {1, 1}, {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    Node* old_parent = tree.root().add<Node>("Old");
    Node* new_parent = tree.root().add<Node>("New");
    // Already there, so the moved node must be appended after it and get index 1.
    new_parent->add<Node>("Sibling");
    Node* n = old_parent->add<Node>("Moved");
    // Shows that the subtree moves along: if the node's map is kept, its child must stay in place
    // too.
    n->add<Node>("Child")->position = {7, 3};
    place(old_parent, row.old_parent);
    place(n, row.node);
    place(new_parent, row.new_parent);
    // Taken once all three nodes are placed, since a global transform depends on the parents
    // above.
    const Transform2D before = n->global_transform();
    const Vec2 child_before = n->child(0)->global_position();
    n->reparent_keep_global(new_parent);
    ASSERT_EQ(n->parent(), new_parent);
    EXPECT_EQ(n->index_in_parent(), 1);
    EXPECT_EQ(old_parent->child_count(), 0u);
    expect_same_map(n->global_transform(), before);
    EXPECT_NEAR(n->child(0)->global_position().x, child_before.x, 1e-9);
    EXPECT_NEAR(n->child(0)->global_position().y, child_before.y, 1e-9);
  }
}

// Each refused move must leave the tree as it was. Accepting the first two would make a node its
// own ancestor and cut it off from the root.
TEST(NodeTree, ReparentRefusesMovesThatMakeNoSense) {
  SceneTree tree;
  Node* a = tree.root().add<Node>("A");
  Node* child = a->add<Node>("Child");
  a->reparent_keep_global(child);  // into its own descendant
  EXPECT_EQ(a->parent(), &tree.root());
  a->reparent_keep_global(a);
  EXPECT_EQ(a->parent(), &tree.root());
  a->reparent_keep_global(nullptr);
  EXPECT_EQ(a->parent(), &tree.root());
  // Lives on the stack and has no parent, so no owner exists that could hand it over.
  Node loose;
  loose.reparent_keep_global(a);  // no parent to leave
  EXPECT_EQ(loose.parent(), nullptr);
  child->reparent_keep_global(a);  // already there
  // A move to the present parent must neither duplicate nor drop the child.
  EXPECT_EQ(a->child_count(), 1u);
}

// ---- Groups ----

std::vector<std::string> names_in_group(SceneTree& tree, const char* group) {
  // Names are copied out because the tree gives raw pointers, which a later step may leave
  // dangling.
  std::vector<std::string> out;
  for (Node* n : tree.nodes_in_group(group)) out.push_back(n->name);
  return out;
}

TEST(NodeTree, GroupsListTheirNodesInTreeOrder) {
  SceneTree tree;
  Node* a = tree.root().add<Node>("A");
  Node* a1 = a->add<Node>("A1");
  a->add<Node>("A2");
  Node* b = tree.root().add<Node>("B");
  Node* b1 = b->add<Node>("B1");
  b->z_index = -5;  // drawing order is not tree order
  // Joined out of order, and A twice: the list must still come in tree order with A once. A2 never
  // joins and must not appear.
  for (Node* n : {b1, a, b, a1, a}) n->add_to_group("g");
  EXPECT_EQ(names_in_group(tree, "g"), (std::vector<std::string>{"A", "A1", "B", "B1"}));
  // Moving B to the front changes the group's order without touching membership, so the order
  // cannot be the one of joining.
  tree.root().move_child(b, 0);
  EXPECT_EQ(names_in_group(tree, "g"), (std::vector<std::string>{"B", "B1", "A", "A1"}));
  a->remove_from_group("g");
  // Queued nodes are still members until the step frees them, which the next two checks show.
  b1->queue_free();
  EXPECT_EQ(names_in_group(tree, "g"), (std::vector<std::string>{"B", "B1", "A1"}));
  tree.step(DT);
  EXPECT_EQ(names_in_group(tree, "g"), (std::vector<std::string>{"B", "A1"}));
  EXPECT_TRUE(names_in_group(tree, "other").empty());
}

// ---- Release at the end of the frame ----

TEST(NodeTree, QueueFreeReleasesAtTheEndOfTheFrame) {
  struct Row {
    const char* what;
    // Arranges for `doomed` to be queued; `earlier` runs before it in tree order, `later` after.
    std::function<void(SceneTree&, Hook* earlier, Node* doomed, Hook* later)> arrange;
  };
  // The requests come from outside a frame, from the process walk on both sides of the node, and
  // from the tween phase. In each case the node must last through the rest of that frame.
  const Row rows[] = {
      {"between frames", [](SceneTree&, Hook*, Node* d, Hook*) { d->queue_free(); }},
      {"by a node before it", [](SceneTree&, Hook* e, Node* d, Hook*) { e->on_process = [d](double) { d->queue_free(); }; }},
      {"by a node after it", [](SceneTree&, Hook*, Node* d, Hook* l) { l->on_process = [d](double) { d->queue_free(); }; }},
      {"by a tween callback",
       [](SceneTree&, Hook* e, Node* d, Hook*) { e->create_tween()->call([d] { d->queue_free(); }); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    auto* earlier = tree.root().add<Hook>("Earlier");
    Node* doomed = tree.root().add<Node>("Doomed");
    doomed->add<Node>("Inside");
    auto* later = tree.root().add<Hook>("Later");
    // Turns false once the node is destroyed, so it can be asked after the raw pointer has become
    // useless.
    Weak<Node> watch(doomed);
    // Set from the later node's tween callback; it stays false if that callback never runs, so the
    // check below also proves that it ran.
    bool alive_in_later = false;
    row.arrange(tree, earlier, doomed, later);
    // The later node looks after the tween phase too, through a tween of its own.
    later->create_tween()->call([&] { alive_in_later = static_cast<bool>(watch); });
    tree.step(DT);
    EXPECT_TRUE(alive_in_later);
    EXPECT_FALSE(watch);
    EXPECT_EQ(tree.root().child_named("Doomed"), nullptr);
  }
}

TEST(NodeTree, ChangesMadeDuringAFramesWalkTakeEffectSafely) {
  using Kept = std::unique_ptr<Node>;
  // The last three flags state what happens to the second node: its process() in the frame of the
  // change, its tween in that frame, and either of them in the next one.
  struct Row {
    const char* what;
    // What the first node's process() does to the second one (and its parent).
    std::function<void(SceneTree&, Node* holder, Hook* second, Node* elsewhere, Kept&)> act;
    bool processed_this_frame, tweened_this_frame, runs_next_frame;
  };
  // remove_child gives back the owning pointer, so reset() destroys the node in the middle of the
  // walk and storing it in kept leaves it alive outside the tree. A merely queued node still
  // finishes its frame, process and tween alike.
  const Row rows[] = {
      {"nothing", [](SceneTree&, Node*, Hook*, Node*, Kept&) {}, true, true, true},
      {"frees it at once", [](SceneTree&, Node* h, Hook* s, Node*, Kept&) { h->remove_child(s).reset(); }, false,
       false, false},
      {"frees its parent at once", [](SceneTree& t, Node* h, Hook*, Node*, Kept&) { t.root().remove_child(h).reset(); },
       false, false, false},
      {"queues it for release", [](SceneTree&, Node*, Hook* s, Node*, Kept&) { s->queue_free(); }, true, true, false},
      {"takes it out of the tree", [](SceneTree&, Node* h, Hook* s, Node*, Kept& k) { k = h->remove_child(s); }, false,
       false, false},
      // It sits out the rest of the process walk; the tween walk is made afresh after the move.
      {"moves it elsewhere in the tree",
       [](SceneTree&, Node*, Hook* s, Node* e, Kept&) { s->reparent_keep_global(e); }, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Declared before the tree so that they outlive the nodes whose functions refer to them.
    int processed = 0, tweened = 0;
    SceneTree tree;
    Kept kept;
    // Added first, so it is processed before Second and can act on it while the walk has yet to
    // reach it.
    auto* first = tree.root().add<Hook>("First");
    Node* holder = tree.root().add<Node>("Holder");
    auto* second = holder->add<Hook>("Second");
    Node* elsewhere = tree.root().add<Node>("Elsewhere");
    second->on_process = [&processed](double) { ++processed; };
    second->create_tween()->to([&tweened](double) { ++tweened; }, 0.0, 1.0, 10.0);
    // act is copied into the function, and the function clears itself so that the change happens
    // in the first frame alone. After it, second may be dangling, so the test reads just the
    // counters.
    first->on_process = [&, act = row.act](double) {
      first->on_process = nullptr;
      act(tree, holder, second, elsewhere, kept);
    };
    tree.step(DT);
    EXPECT_EQ(processed == 1, row.processed_this_frame);
    EXPECT_EQ(tweened == 1, row.tweened_this_frame);
    // The two counters are summed because either one moving means that the node still runs.
    const int before = processed + tweened;
    tree.step(DT);
    EXPECT_EQ(processed + tweened > before, row.runs_next_frame);
  }
}

TEST(NodeTree, FreeingTwiceOrInOddOrdersIsHarmless) {
  struct Row {
    const char* what;
    std::function<void(SceneTree&, Node* parent, Node* child)> free;
    bool parent_survives, child_survives;
  };
  // Release has to cope with a node that is queued twice, goes along with its parent, or is
  // already destroyed when its turn comes. The root ignores the request, so both nodes live on in
  // that row.
  const Row rows[] = {
      {"twice", [](SceneTree&, Node*, Node* c) { c->queue_free(); c->queue_free(); }, true, false},
      {"child, then parent", [](SceneTree&, Node* p, Node* c) { c->queue_free(); p->queue_free(); }, false, false},
      {"parent, then child", [](SceneTree&, Node* p, Node* c) { p->queue_free(); c->queue_free(); }, false, false},
      {"queued, then freed at once",
       [](SceneTree&, Node* p, Node* c) {
         c->queue_free();
         p->remove_child(c).reset();
       },
       true, false},
      {"queued, then its children queued",
       [](SceneTree&, Node* p, Node*) {
         p->queue_free();
         p->queue_free_children();
       },
       false, false},
      {"the root", [](SceneTree& t, Node*, Node*) { t.root().queue_free(); }, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SceneTree tree;
    Node* parent = tree.root().add<Node>("Parent");
    Node* child = parent->add<Node>("Child");
    Weak<Node> p(parent), c(child);
    row.free(tree, parent, child);
    // A second step gives an entry wrongly left in the queue the chance to do harm.
    tree.step(DT);
    tree.step(DT);
    EXPECT_EQ(static_cast<bool>(p), row.parent_survives);
    EXPECT_EQ(static_cast<bool>(c), row.child_survives);
  }
}

TEST(NodeTree, ANodeTakenOutBeforeTheEndOfTheFrameIsNotFreed) {
  SceneTree tree;
  Node* n = tree.root().add<Node>("Kept");
  n->queue_free();
  // Ownership passes to the test while the release is still pending; the step must not free a node
  // that the tree no longer owns.
  std::unique_ptr<Node> kept = tree.root().remove_child(n);
  tree.step(DT);
  ASSERT_TRUE(kept);
  // The pending mark must be cleared, otherwise the request below could be taken for a repeat and
  // ignored.
  EXPECT_FALSE(kept->is_queued_for_free());
  // Put back, it can be queued again.
  Node* back = tree.root().add_child(std::move(kept));
  Weak<Node> watch(back);
  back->queue_free();
  tree.step(DT);
  EXPECT_FALSE(watch);
}

// ---- Tints ----

TEST(NodeTree, ModulateIsInheritedSelfModulateIsNot) {
  const Color half{1, 1, 1, 0.5f};
  const Color red{1, 0, 0, 1};
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const Color white = Color::white();
  struct Row {
    const char* what;
    Color parent_mod, parent_self, child_mod, child_self;
    Color parent_drawn, child_drawn, grandchild_drawn;
  };
  // A node is drawn with the modulates of all its ancestors times its own modulate times its own
  // self_modulate. In the fourth row the parent gets half x grey = (0.5, 0.5, 0.5, 0.5), but its
  // children just half. Fading twice gives alpha 0.5 x 0.5 = 0.25. These values are exact in
  // binary, so the checks can use plain equality.
  const Row rows[] = {
      {"plain", white, white, white, white, white, white, white},
      {"faded parent", half, white, white, white, half, half, half},
      {"tinted parent alone", white, red, white, white, red, white, white},
      {"faded and tinted parent", half, grey, white, white, {0.5f, 0.5f, 0.5f, 0.5f}, half, half},
      {"faded twice", half, white, half, white, half, {1, 1, 1, 0.25f}, {1, 1, 1, 0.25f}},
      {"child tinted alone", half, white, white, red, half, {1, 0, 0, 0.5f}, half},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // No SceneTree is needed: tints depend on the parent chain alone. The parent owns the other
    // two and frees them when the row ends.
    Node parent;
    Node* child = parent.add<Node>();
    Node* grandchild = child->add<Node>();
    parent.modulate = row.parent_mod;
    parent.self_modulate = row.parent_self;
    child->modulate = row.child_mod;
    child->self_modulate = row.child_self;
    EXPECT_EQ(parent.effective_modulate(), row.parent_drawn);
    EXPECT_EQ(child->effective_modulate(), row.child_drawn);
    EXPECT_EQ(grandchild->effective_modulate(), row.grandchild_drawn);
  }
}

// ---- Element templates ----

struct Counted : Node {
  explicit Counted(std::string n, int* readies) : Node(std::move(n)), readies(readies) {}
  // Borrowed from the test, so the counter must outlive the calls to ready().
  int* readies;
  void ready() override { ++*readies; }
};

TEST(NodeTree, ElementTemplatesGiveAFreshSubTreeEachTime) {
  SceneTree tree;
  ElementFactory factory;
  int readies = 0;
  // The builder runs anew at each create(), so no node is shared between two cards. It keeps a
  // reference to the counter, which is a local of this test.
  factory.register_kind("Card", [&readies] {
    auto card = std::make_unique<Counted>("Card", &readies);
    card->add<Node>("Face")->position = {10, 0};
    card->add<Node>("Shadow");
    return card;
  });
  std::unique_ptr<Node> first = factory.create("Card");
  ASSERT_TRUE(first);
  // Moves a part of the first card and adds another, so that anything leaking from it into the
  // second card shows below.
  first->find_node("Face")->position = {99, 99};
  first->add<Node>("Sticker");
  std::unique_ptr<Node> second = factory.create("Card");
  ASSERT_TRUE(second);
  EXPECT_NE(first->find_node("Face"), second->find_node("Face"));
  EXPECT_EQ(second->child_count(), 2u);
  EXPECT_EQ(second->find_node("Face")->position, (Vec2{10, 0}));
  EXPECT_EQ(second->find_node("Sticker"), nullptr);
  tree.root().add_child(std::move(first));
  tree.root().add_child(std::move(second));
  // Once for each card that entered the tree.
  EXPECT_EQ(readies, 2);

  EXPECT_EQ(factory.create("Unknown"), nullptr);
  // A registered builder may return nothing; create() then gives null, the same as for an unknown
  // kind.
  factory.register_kind("Nothing", [] { return std::unique_ptr<Node>(); });
  EXPECT_EQ(factory.create("Nothing"), nullptr);
  // Registering a known name again replaces its builder, and kinds() still lists that name once.
  // Nothing stays listed even though it builds no node.
  factory.register_kind("Card", [] { return std::make_unique<Node>("Plain"); });
  EXPECT_EQ(factory.create("Card")->name, "Plain");
  EXPECT_EQ(factory.kinds(), (std::vector<std::string>{"Card", "Nothing"}));
}

// ---- Clips ----

struct ClipScene {
  SceneTree tree;
  Node* curtain = nullptr;
  ClipPlayer* player = nullptr;
  std::vector<std::string> ended;
  ClipScene() {
    curtain = tree.root().add<Node>("Curtain");
    player = tree.root().add<ClipPlayer>("Clips");
    // A local copy of the pointer, so that the clip builders hold the node and not the scene
    // object.
    Node* c = curtain;
    // from() fixes the starting alpha, so the clip runs from 0 to 1 in 0.5 s whatever the curtain
    // shows when it starts. A builder is given the tween it must fill.
    player->add_clip("fade_to_black", [c](Tween& t) { t.to(c, Prop::ModulateAlpha, 1.0, 0.5).from(0.0); });
    player->add_clip("fade_from_black", [c](Tween& t) { t.to(c, Prop::ModulateAlpha, 0.0, 0.5).from(1.0); });
    // Captures this, so a ClipScene must not be copied or moved once it is built.
    player->clip_finished.connect(&tree.root(), [this](const std::string& clip) { ended.push_back(clip); });
  }
  void frames(int n) {
    // At 0.1 s a frame, a 0.5 s clip takes five frames.
    for (int i = 0; i < n; ++i) tree.step(0.1);
  }
};

TEST(Clips, ReportTheirEndWithTheirName) {
  struct Row {
    const char* what;
    std::function<void(ClipScene&)> play;
    std::vector<std::string> ended;
    float alpha;
  };
  // Stopped after two frames, the curtain stays at 0.2 / 0.5 = 0.4 and no end is reported. When
  // one clip cuts another short, just the second reports. An unknown name changes nothing, so the
  // alpha stays at its initial 1.
  const Row rows[] = {
      {"played to the end", [](ClipScene& s) { s.player->play("fade_to_black"); }, {"fade_to_black"}, 1.0f},
      {"stopped",
       [](ClipScene& s) {
         s.player->play("fade_to_black");
         s.frames(2);
         s.player->stop();
       },
       {}, 0.4f},
      {"cut short by another clip",
       [](ClipScene& s) {
         s.player->play("fade_to_black");
         s.frames(2);
         s.player->play("fade_from_black");
       },
       {"fade_from_black"}, 0.0f},
      {"played again from its end signal",
       [](ClipScene& s) {
         int again = 1;
         // The countdown is captured by value because this setup function returns before the
         // signal fires, and mutable so that it keeps its count between calls. The first end finds
         // 1 and plays the clip again, the second finds 0 and lets it rest: two ends in total.
         s.player->clip_finished.connect(s.player, [&s, again](const std::string& clip) mutable {
           if (again-- > 0) s.player->play(clip);
         });
         s.player->play("fade_from_black");
       },
       {"fade_from_black", "fade_from_black"}, 0.0f},
      {"unknown name", [](ClipScene& s) { s.player->play("no_such_clip"); }, {}, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ClipScene s;
    row.play(s);
    // Two seconds, enough for the longest row, which plays a 0.5 s clip twice.
    s.frames(20);
    EXPECT_EQ(s.ended, row.ended);
    EXPECT_NEAR(s.curtain->modulate.a, row.alpha, 1e-6);
    EXPECT_FALSE(s.player->is_playing());
  }
}

// Takes the name by value: the task outlives the call that started it, so a reference to the
// caller's temporary string would dangle after the wait.
Task play_then_log(ClipPlayer* player, std::string clip, std::vector<std::string>* log) {
  co_await player->play_and_wait(clip);
  log->push_back("after " + clip);
}

TEST(Clips, PlayAndWaitContinuesAtTheEndOrNotAtAllWhenCut) {
  ClipScene s;
  std::vector<std::string> log;
  // An unknown clip does not make the task wait: it runs to its end inside start(), without a
  // single frame.
  s.curtain->start(play_then_log(s.player, "no_such_clip", &log));
  EXPECT_EQ(log, std::vector<std::string>{"after no_such_clip"});
  log.clear();
  Task& whole = s.curtain->start(play_then_log(s.player, "fade_to_black", &log));
  // Four frames make 0.4 s, short of the clip's end; the fifth reaches 0.5 s and resumes the task
  // within that same step.
  s.frames(4);
  EXPECT_TRUE(log.empty());
  s.frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"after fade_to_black"});
  EXPECT_TRUE(whole.completed());
  log.clear();
  Task& cut = s.curtain->start(play_then_log(s.player, "fade_to_black", &log));
  s.frames(2);
  // Cutting the awaited clip cancels the waiting task instead of resuming it, so the code after
  // its co_await never runs, however many frames follow.
  s.player->play("fade_from_black");
  s.frames(10);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(cut.cancelled());
}

// A player that lives for the run (the screen transitions') plays thousands of clips, played to
// the end or cut short, some awaited: it keeps the tweens of the last few, not of every one.
TEST(Clips, APlayerForTheWholeRunKeepsNoTweenOfEveryClip) {
  ClipScene s;
  std::vector<std::string> log;
  for (int i = 0; i < 2000; ++i) {
    // Every third clip is awaited by a task; the others alternate between the two fades.
    if (i % 3 == 0) {
      s.curtain->start(play_then_log(s.player, "fade_to_black", &log));
    } else {
      s.player->play(i % 2 ? "fade_to_black" : "fade_from_black");
    }
    // Six frames, 0.6 s, let a clip finish. On every fifth round there are just two, so the next
    // round cuts it at 0.2 s. As 3 and 5 share no factor, awaited and plain clips both meet both
    // fates.
    s.frames(i % 5 == 0 ? 2 : 6);
  }
  // A small fixed bound after 2000 clips: the number held must not grow with the number played.
  EXPECT_LE(s.player->held_tween_count(), 4u);
  // Shows that some awaited clips did reach their end, so the bound was not met by clips that
  // never ran.
  EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace eng
