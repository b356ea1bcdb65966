#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InputEvent.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ProcessMode.hpp"
#include "engine/core/Task.hpp"

namespace eng {

class Canvas;
class Clock;
class PartSlot;
class SceneTree;
class Tween;


// An element of the scene: owns its children, its tasks and its tweens. Local placement is
// position, then rotation and scale about the pivot (a point in the node's own space).
class Node {
 public:
  Node();
  explicit Node(std::string node_name);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  std::string name;
  // Where the node's origin sits in its parent, before rotation and scale.
  Vec2 position;
  Vec2 scale{1.0, 1.0};
  // The point, in the node's own space, that rotation and scale turn about.
  Vec2 pivot;
  // Degrees, clockwise on screen.
  double rotation = 0.0;
  bool visible = true;
  // Drawing order among siblings: higher draws later (on top); equal keeps child order.
  int z_index = 0;
  // Tints this node and its descendants.
  Color modulate;
  // Tints this node only.
  Color self_modulate;
  ProcessMode process_mode = ProcessMode::Inherit;

  // ---- Tree ----

  // Takes ownership; the child enters the tree (and gets ready()) if this node is in one.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    if (raw) attach(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  // Builds a child in place.
  template <class T = Node, class... Args>
  T* add(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Hands a child back to the caller; null if it is not a child of this node.
  std::unique_ptr<Node> remove_child(Node* child);
  // Moves a child to the given index among its siblings (clamped).
  void move_child(Node* child, std::size_t index);
  // Moves this node under new_parent (at the end) keeping its place, turn and size on screen.
  // Ignored for a node without a parent or when new_parent is this node or one of its descendants.
  void reparent_keep_global(Node* new_parent);

  Node* parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  std::size_t child_count() const { return _children.size(); }
  Node* child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  // This node's index among its siblings, -1 without a parent.
  int index_in_parent() const;
  bool is_ancestor_of(const Node* other) const;

  // A part of this element's own layout: the first descendant (depth first, in child order) with
  // this name, if it is of kind T. The search never enters a nested element (a node built from a
  // layout of its own), so an inner button's parts cannot shadow this element's parts of the same
  // name; the nested element itself can be found. Null when no part has the name or the first one
  // is of another kind.
  template <class T = Node>
  T* find(std::string_view node_name) const {
    return dynamic_cast<T*>(find_node(node_name));
  }
  Node* find_node(std::string_view node_name) const;
  // The first descendant anywhere below, nested elements included: for the rare caller that
  // really wants to reach inside another element (tests, tools).
  template <class T = Node>
  T* find_deep(std::string_view node_name) const {
    return dynamic_cast<T*>(find_node_deep(node_name));
  }
  Node* find_node_deep(std::string_view node_name) const;
  // True for a node whose children come from a layout of its own (an element template).
  bool is_element() const { return _element; }
  // Marks the node as an element; the layout loader does this for every template it builds.
  void mark_element() { _element = true; }
  // The direct child with this name, null if none.
  Node* child_named(std::string_view node_name) const;
  // The parts this element declares (see Part), first to last; null when it declares none.
  const PartSlot* parts() const { return _parts; }
  // Looks every declared part up with find(), all or nothing: true when each is there, of its
  // kind and whole itself all the way down, and then bound. Otherwise none is bound, and the
  // element stays inert (its ready() returns at once) rather than reach for a part that is not there.
  bool take_parts();
  // Whether every declared part is there, of its kind, and has its own parts, all the way down.
  bool has_whole_parts() const;

  // Releases the node at the end of the frame. Calling it again, or on the root, does nothing.
  void queue_free();
  bool is_queued_for_free() const { return _queued_for_free; }
  // Queues every child for release.
  void queue_free_children();

  // ---- Groups ----
  void add_to_group(std::string_view group);
  void remove_from_group(std::string_view group);
  bool in_group(std::string_view group) const;
  const std::vector<std::string>& groups() const { return _groups; }

  // ---- Scene tree and processing ----
  SceneTree* tree() const { return _tree; }
  bool is_inside_tree() const { return _tree != nullptr; }
  bool is_ready() const { return _ready; }
  ProcessMode effective_process_mode() const;
  // True when the node is in a tree and runs this frame: not paused, or marked Always.
  bool can_process() const;
  // The clock this node lives by: the tree's real clock for nodes that run while paused, else its
  // game clock. Null outside a tree.
  Clock* process_clock() const;

  // ---- Placement ----
  Transform2D local_transform() const;
  Transform2D global_transform() const;
  // Where the node's position lies on screen.
  Vec2 global_position() const;
  void set_global_position(Vec2 global);
  Vec2 to_global(Vec2 local) const { return global_transform().apply(local); }
  Vec2 to_local(Vec2 global) const { return global_transform().inverse().apply(global); }
  // The node's own rectangle in its space: empty for plain nodes, {0, 0, size} for sized elements.
  virtual Rect local_rect() const { return {}; }
  // The screen-space bounding box of local_rect().
  Rect global_rect() const { return global_transform().apply(local_rect()); }

  // ---- Drawing ----
  // The tint handed down to children: the parents' modulate times this node's.
  Color inherited_modulate() const;
  // The tint to draw this node with: inherited_modulate() times self_modulate.
  Color effective_modulate() const;
  bool is_visible_in_tree() const;
  // Children in drawing order: by z_index, stable.
  std::vector<Node*> children_in_draw_order() const;
  void children_in_draw_order(std::vector<Node*>& out) const;
  // Draws this node alone (the renderer walks the tree and handles children).
  virtual void draw(Canvas&) const {}

  // ---- Lifecycle hooks ----
  // Once, when the node first enters a tree; children are ready before their parent.
  virtual void ready() {}
  // Every frame the node runs (see can_process), in tree order, with the frame's dt.
  virtual void process(double dt) { (void)dt; }
  // Every input event, in tree order, while the node runs.
  virtual void input(const InputEvent& event) { (void)event; }
  // Once the layout loader has built all of this node's children (containers place them here).
  virtual void children_built() {}
  // The tree's layout pass: every frame, paused or not, after tweens, for nodes that asked for it
  // with take_layout_pass(). Containers place their children here, so they never have to run
  // while paused (which their children would inherit).
  virtual void layout() {}

  // ---- Tasks and tweens ----
  // Takes ownership of the task and runs it at once up to its first real suspension. The reference
  // stays valid as long as this node lives; the task is destroyed, never resumed, with the node.
  Task& start(Task task);
  // Starts a task that nobody awaits or looks at afterwards (a service's own sequence). No
  // reference to it is handed out, so it is freed as soon as it has finished rather than with the
  // node: a node that lives for the whole run keeps nothing per task it ran. It runs at once up
  // to its first real suspension, as with start().
  void start_detached(Task task);
  // Tasks still running.
  std::size_t running_task_count() const;
  // Tasks held, the finished shells kept for their references included: what the node keeps.
  std::size_t held_task_count() const { return (_tasks ? _tasks->size() : 0) + (_detached ? _detached->size() : 0); }
  // A new tween owned by this node; it starts on the next tween update of the tree. The pointer
  // stays valid as long as this node lives; the tween dies with the node.
  Tween* create_tween();
  // Frees an ended tween of this node instead of with the node, for the one holder of its
  // pointer that is done with it (a player that makes a tween per clip, a sequence that loops on a
  // node that stays up for hours). A tween that ended in the tween update under way (the task
  // awaiting it resumes from inside that update: `co_await *t; release_tween(t);`) goes as the
  // update sets it aside. False, and nothing freed, for a tween that still runs or is not this
  // node's. Tasks awaiting it were resumed or cancelled already; the pointer is not to be used after.
  bool release_tween(Tween* tween);
  // Tweens still running.
  std::size_t running_tween_count() const;
  // Tweens held, the ended ones kept for their pointers included: what the node keeps in memory.
  std::size_t held_tween_count() const { return _tweens.size() + _ended_tweens.size(); }

  Lifetime& lifetime() { return _lifetime; }
  const Lifetime& lifetime() const { return _lifetime; }

 protected:
  // Runs every processed frame before process(); for the engine's own elements (a Timer counts
  // here, so overriding process() cannot stop it).
  virtual void internal_process(double dt) { (void)dt; }
  // Asks for layout() every frame.
  void take_layout_pass() { _layout_pass = true; }

 private:
  friend class PartSlot;
  friend class SceneTree;
  friend class TaskPromise;

  void attach(std::unique_ptr<Node> child);
  void enter_tree(SceneTree* tree);
  void exit_tree();
  void propagate_ready();
  // Destroys the tasks and tweens of this subtree while every node in it is still whole.
  void teardown();
  void prune_tasks();
  // Makes this node the task's owner and runs a task not yet started up to its first suspension.
  void adopt(Task& t);
  // Advances the running tweens by dt; `paused` says whether pausable ones stand still. Only in
  // the tree's tween walk, which tells whether this node left (or was freed) meanwhile.
  void advance_tweens(const SceneTree& tree, double dt, bool paused);
  // Frees the nodes queued by queue_free().
  static void release_queued();

  Node* _parent = nullptr;
  SceneTree* _tree = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::string> _groups;
  // A deque so that references handed out by start() stay put.
  std::unique_ptr<std::deque<Task>> _tasks;
  // The leading tasks of _tasks that are finished and released.
  std::size_t _released_tasks = 0;
  // Tasks started detached; each goes once it has finished. A list, as they end in any order.
  std::unique_ptr<std::list<Task>> _detached;
  std::vector<std::unique_ptr<Tween>> _tweens;
  // Finished tweens, kept (emptied) so that pointers to them stay valid while the node lives.
  std::vector<std::unique_ptr<Tween>> _ended_tweens;
  bool _ready = false;
  bool _queued_for_free = false;
  bool _tasks_dirty = false;
  bool _element = false;
  bool _layout_pass = false;
  // The first declared part; each links to the next.
  PartSlot* _parts = nullptr;
  Lifetime _lifetime;
};

}  // namespace eng
