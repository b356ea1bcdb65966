/*
 * Keeps nodes in an ownership tree: a parent holds its children by unique_ptr, while _parent and
 * _tree are plain back links updated as nodes are attached and removed. Joining a tree sets _tree
 * through the whole subtree first and then calls ready() from the leaves up. Placement, tint and
 * process mode are worked out on each call by walking up the parents, so nothing has to be
 * invalidated. A node also owns tasks and tweens whose code may call back into it, which dictates
 * the order of many steps here. Freeing is deferred: queue_free records a weak reference, and
 * release_queued ends the subtree's tasks and tweens before destroying it.
 */
#include "engine/core/Node.hpp"

#include <algorithm>

#include "engine/core/Part.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"

namespace eng {

namespace {

// Nodes waiting for the end of the frame. Never destroyed: nodes may outlive static destruction.
std::vector<Weak<Node>>& free_queue() {
  static auto* queue = new std::vector<Weak<Node>>;
  return *queue;
}

}  // namespace

Node::Node() = default;

Node::Node(std::string node_name) : name(std::move(node_name)) {}

Node::~Node() {
  // Connections owned by this node end first, so nothing calls into it while it comes apart.
  _lifetime.reset();
  // Each container is moved into a local before it is emptied, so a destructor in a task's frame
  // that reaches back into this node finds the member empty rather than half destroyed.
  std::unique_ptr<std::deque<Task>> tasks = std::move(_tasks);
  tasks.reset();
  std::unique_ptr<std::list<Task>> detached = std::move(_detached);
  detached.reset();
  std::vector<std::unique_ptr<Tween>> tweens = std::move(_tweens);
  tweens.clear();
  _ended_tweens.clear();
  // Children go last to first, each one out of the list and without a parent before its destructor
  // runs, so it cannot walk up into this dying node.
  while (!_children.empty()) {
    std::unique_ptr<Node> c = std::move(_children.back());
    _children.pop_back();
    c->_parent = nullptr;
  }
}

// ---- Tree ----

void Node::attach(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->_parent = this;
  _children.push_back(std::move(child));
  if (_tree) {
    ++_tree->_shape_version;
    // The whole subtree gets its _tree before the first ready() runs, so a ready() can already
    // rely on its descendants being in the tree.
    raw->enter_tree(_tree);
    raw->propagate_ready();
  }
}

void Node::enter_tree(SceneTree* tree) {
  _tree = tree;
  for (auto& c : _children) c->enter_tree(tree);
}

void Node::exit_tree() {
  // Must come before _tree is cleared, as the set is reached through it; advance_tweens asks the
  // tree whether this node is gone.
  if (_tree) _tree->_left.insert(this);
  _tree = nullptr;
  for (auto& c : _children) c->exit_tree();
}

void Node::propagate_ready() {
  // ready() may add or free nodes: walk a snapshot and skip what left.
  std::vector<Weak<Node>> snapshot;
  snapshot.reserve(_children.size());
  for (auto& c : _children) snapshot.emplace_back(c.get());
  for (auto& w : snapshot) {
    Node* c = w.get();
    // A sibling's ready() may have destroyed this child, moved it to another parent or taken it
    // out of the tree; the three tests cover these in turn.
    if (c && c->_parent == this && c->_tree) c->propagate_ready();
  }
  // _tree is tested again because a child's ready() may have removed this node; it then stays
  // unready and gets ready() on a later entry. remove_child leaves _ready set, so a node put back
  // is not readied twice.
  if (!_ready && _tree) {
    _ready = true;
    ready();
  }
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  if (!child || child->_parent != this) return nullptr;
  auto it = std::find_if(_children.begin(), _children.end(), [child](const auto& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  // Ownership leaves the slot before the erase, which then destroys an empty pointer and not the
  // child.
  std::unique_ptr<Node> owned = std::move(*it);
  _children.erase(it);
  owned->_parent = nullptr;
  if (owned->_tree) {
    ++owned->_tree->_shape_version;
    owned->exit_tree();
  }
  return owned;
}

void Node::move_child(Node* child, std::size_t index) {
  if (!child || child->_parent != this) return;
  auto it = std::find_if(_children.begin(), _children.end(), [child](const auto& c) { return c.get() == child; });
  std::unique_ptr<Node> owned = std::move(*it);
  _children.erase(it);
  // The index counts positions after the child has been taken out: moving A to 2 in A B C D leaves
  // B C D, then gives B C A D. Clamping to the shortened size makes a large index mean the end.
  index = std::min(index, _children.size());
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  if (_tree) ++_tree->_shape_version;
}

void Node::reparent_keep_global(Node* new_parent) {
  if (!_parent || !new_parent || new_parent == _parent || new_parent == this || is_ancestor_of(new_parent)) return;
  // Read while the old parent is still linked, since the result depends on the whole chain above.
  // Refusing descendants as new_parent keeps the tree free of cycles.
  const Transform2D global = global_transform();
  std::unique_ptr<Node> self = _parent->remove_child(this);
  const Transform2D local = new_parent->global_transform().inverse() * global;
  rotation = local.rotation_deg();
  scale = local.scale();
  // local = T(position) * T(pivot) * R * S * T(-pivot): solve for position.
  const Transform2D rs = Transform2D::rotation(rotation) * Transform2D::scaling(scale);
  // With pivot (10, 0), scale 2, no rotation and a wanted origin of (5, 0), position is 5 - 10 +
  // 20 = 15; local_transform then puts the origin back at 15 + 10 - 20 = 5.
  position = local.origin() - pivot + rs.apply_vector(pivot);
  new_parent->attach(std::move(self));
}

int Node::index_in_parent() const {
  if (!_parent) return -1;
  for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
    if (_parent->_children[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

bool Node::is_ancestor_of(const Node* other) const {
  // Starts at the parent of other, so a node is not its own ancestor; null gives false.
  for (const Node* n = other ? other->_parent : nullptr; n; n = n->_parent) {
    if (n == this) return true;
  }
  return false;
}

Node* Node::find_node(std::string_view node_name) const {
  for (const auto& c : _children) {
    if (c->name == node_name) return c.get();
    if (c->_element) continue;
    if (Node* deeper = c->find_node(node_name)) return deeper;
  }
  return nullptr;
}

Node* Node::find_node_deep(std::string_view node_name) const {
  for (const auto& c : _children) {
    if (c->name == node_name) return c.get();
    if (Node* deeper = c->find_node_deep(node_name)) return deeper;
  }
  return nullptr;
}

bool Node::has_whole_parts() const {
  for (const PartSlot* part = _parts; part; part = part->_next) {
    const Node* found = find_node(part->_name);
    // The recursion checks the found node's own declared parts, and a node that declares none
    // counts as whole.
    if (!found || !part->fits(*found) || !found->has_whole_parts()) return false;
  }
  return true;
}

bool Node::take_parts() {
  if (!has_whole_parts()) return false;
  // Binding waits until the full check has passed, so a failure leaves the slots untouched. bind
  // uses the same dynamic_cast that fits has already seen succeed.
  for (PartSlot* part = _parts; part; part = part->_next) part->_kind->bind(*part, find_node(part->_name));
  return true;
}

Node* Node::child_named(std::string_view node_name) const {
  for (const auto& c : _children) {
    if (c->name == node_name) return c.get();
  }
  return nullptr;
}

void Node::queue_free() {
  if (_queued_for_free || !_parent) return;
  _queued_for_free = true;
  free_queue().emplace_back(this);
}

void Node::queue_free_children() {
  // queue_free only marks and records, leaving _children unchanged, so iterating over it directly
  // is fine.
  for (auto& c : _children) c->queue_free();
}

void Node::release_queued() {
  auto& queue = free_queue();
  while (!queue.empty()) {
    std::vector<Weak<Node>> batch;
    // Destroying nodes may queue more. The swap keeps those additions out of the vector being
    // iterated, and the outer loop takes them up in the same call.
    batch.swap(queue);
    for (auto& w : batch) {
      Node* n = w.get();
      if (!n || !n->_queued_for_free) continue;
      Node* parent = n->_parent;
      if (!parent) {
        // Taken out of the tree by its owner meanwhile: not ours to free.
        n->_queued_for_free = false;
        continue;
      }
      // Tasks and tweens end while the parent links and the tree are still in place, so their
      // cleanup code sees a whole subtree.
      n->teardown();
      parent->remove_child(n).reset();
    }
  }
}

// ---- Groups ----

void Node::add_to_group(std::string_view group) {
  if (!in_group(group)) _groups.emplace_back(group);
}

void Node::remove_from_group(std::string_view group) {
  std::erase_if(_groups, [group](const std::string& g) { return g == group; });
}

bool Node::in_group(std::string_view group) const {
  return std::find(_groups.begin(), _groups.end(), group) != _groups.end();
}

// ---- Processing ----

ProcessMode Node::effective_process_mode() const {
  // The nearest ancestor, this node included, with a mode other than Inherit decides; a chain of
  // nothing but Inherit counts as Pausable.
  for (const Node* n = this; n; n = n->_parent) {
    if (n->process_mode != ProcessMode::Inherit) return n->process_mode;
  }
  return ProcessMode::Pausable;
}

bool Node::can_process() const {
  if (!_tree) return false;
  return !_tree->paused() || effective_process_mode() == ProcessMode::Always;
}

Clock* Node::process_clock() const {
  if (!_tree) return nullptr;
  return effective_process_mode() == ProcessMode::Always ? &_tree->real_clock() : &_tree->game_clock();
}

// ---- Placement ----

Transform2D Node::local_transform() const {
  // Reads right to left. With position (100, 0), pivot (10, 0) and scale 2, the point (10, 0) goes
  // to 0 and ends at 110, while the origin goes to -10, then -20, and ends at 90.
  return Transform2D::translation(position + pivot) * Transform2D::rotation(rotation) * Transform2D::scaling(scale) *
         Transform2D::translation(-pivot);
}

Transform2D Node::global_transform() const {
  return _parent ? _parent->global_transform() * local_transform() : local_transform();
}

// Maps position through the parent alone, so this node's own pivot, rotation and scale play no
// part; it differs from to_global of the origin when the pivot shifts that point.
Vec2 Node::global_position() const { return _parent ? _parent->global_transform().apply(position) : position; }

void Node::set_global_position(Vec2 global) {
  position = _parent ? _parent->global_transform().inverse().apply(global) : global;
}

// ---- Drawing ----

Color Node::inherited_modulate() const { return _parent ? _parent->inherited_modulate() * modulate : modulate; }

Color Node::effective_modulate() const { return inherited_modulate() * self_modulate; }

bool Node::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (!n->visible) return false;
  }
  return true;
}

std::vector<Node*> Node::children_in_draw_order() const {
  std::vector<Node*> out;
  children_in_draw_order(out);
  return out;
}

void Node::children_in_draw_order(std::vector<Node*>& out) const {
  out.clear();
  out.reserve(_children.size());
  for (const auto& c : _children) out.push_back(c.get());
  // Stability keeps child order among equals: z_index values 1, 0, 1 draw the second child, then
  // the first, then the third.
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->z_index < b->z_index; });
}

// ---- Tasks and tweens ----

Task& Node::start(Task task) {
  prune_tasks();
  // Made on first use: most nodes never start a task, and an empty deque is not small.
  if (!_tasks) _tasks = std::make_unique<std::deque<Task>>();
  // Stored before it runs, because the body may start further tasks here; push_back on a deque
  // leaves the reference t valid.
  _tasks->push_back(std::move(task));
  Task& t = _tasks->back();
  adopt(t);
  return t;
}

void Node::adopt(Task& t) {
  if (!t.has_frame()) return;
  TaskPromise& p = t.handle().promise();
  p.owner = this;
  // A task that is already under way changes owner but keeps its context. A new one needs its
  // context first, since start() runs the body at once.
  if (t.state() == TaskState::Created) {
    p.context = Weak<Node>(this);
    t.start();
  }
}

void Node::start_detached(Task task) {
  prune_tasks();
  if (!_detached) _detached = std::make_unique<std::list<Task>>();
  _detached->push_back(std::move(task));
  Task& t = _detached->back();
  adopt(t);
  // One that ended at once (or never had a frame) goes with the next pruning.
  if (t.done()) _tasks_dirty = true;
}

std::size_t Node::running_task_count() const {
  std::size_t n = 0;
  if (_tasks) {
    for (std::size_t i = _released_tasks; i < _tasks->size(); ++i) n += (*_tasks)[i].done() ? 0 : 1;
  }
  if (_detached) {
    for (const Task& t : *_detached) n += t.done() ? 0 : 1;
  }
  return n;
}

Tween* Node::create_tween() {
  _tweens.push_back(std::make_unique<Tween>(this));
  Tween* tween = _tweens.back().get();
  // A node not yet in a tree may well join one before this frame's tween update.
  const bool clocks_ahead = _tree ? _tree->clocks_ahead_of_tweens() : SceneTree::s_trees_with_clocks_ahead > 0;
  // A node outside any tree has no clocks of its own to ask, so a single tree with clocks ahead is
  // enough to make the tween skip an advance.
  if (clocks_ahead) tween->skip_next_advance();
  return tween;
}

bool Node::release_tween(Tween* tween) {
  auto it = std::find_if(_ended_tweens.begin(), _ended_tweens.end(),
                         [tween](const std::unique_ptr<Tween>& t) { return t.get() == tween; });
  if (it != _ended_tweens.end()) {
    _ended_tweens.erase(it);
    return true;
  }
  // Not yet set aside: it may be the tween whose end is being handled right now, so it goes once
  // the update is done with it.
  auto live = std::find_if(_tweens.begin(), _tweens.end(), [tween](const std::unique_ptr<Tween>& t) { return t.get() == tween; });
  if (live == _tweens.end() || (*live)->is_running()) return false;
  (*live)->_released = true;
  return true;
}

std::size_t Node::running_tween_count() const {
  std::size_t n = 0;
  for (const auto& t : _tweens) n += t->is_running() ? 1 : 0;
  return n;
}

void Node::teardown() {
  std::unique_ptr<std::deque<Task>> tasks = std::move(_tasks);
  // Reset along with _tasks: a destructor run below may call start(), which makes a new deque
  // counted from 0.
  _released_tasks = 0;
  tasks.reset();
  std::unique_ptr<std::list<Task>> detached = std::move(_detached);
  detached.reset();
  std::vector<std::unique_ptr<Tween>> tweens = std::move(_tweens);
  _tweens.clear();
  tweens.clear();
  // Indexed, with the size read anew each time, since ending a child's tasks may add to _children.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->teardown();
}

void Node::prune_tasks() {
  if (!_tasks_dirty) return;
  // Cleared first, so that a task started by a destructor below can set it again for the next
  // pruning.
  _tasks_dirty = false;
  // For tasks finished, finished, running, finished, _released_tasks stops at 2: the fourth gives
  // up its frame too, but is still looked at until the third ends.
  if (_tasks) {
    // Destroying a frame runs its locals' destructors, which may start tasks: index, not iterate.
    for (std::size_t i = _released_tasks; i < _tasks->size(); ++i) (*_tasks)[i].release_if_finished();
    // Released tasks stay (their references stay valid) but need no more looking at.
    while (_released_tasks < _tasks->size() && !(*_tasks)[_released_tasks].has_frame()) ++_released_tasks;
  }
  if (_detached) {
    // Nothing refers to a detached task: a finished one goes whole. The finished are taken out
    // first, as destroying their frames may start tasks on this node.
    std::list<Task> finished;
    for (auto it = _detached->begin(); it != _detached->end();) {
      // Taken before the splice, after which it belongs to the other list and its successor would
      // be that list's end.
      auto next = std::next(it);
      if (it->done()) finished.splice(finished.end(), *_detached, it);
      it = next;
    }
  }
}

void Node::advance_tweens(const SceneTree& tree, double dt, bool paused) {
  if (_tweens.empty()) return;
  // Tweens that a callback adds during the loop lie beyond count and are not advanced in this
  // pass. Access by index survives the vector growing.
  const std::size_t count = _tweens.size();
  bool any_ended = false;
  for (std::size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    if (t->is_running() && (!paused || t->runs_while_paused())) t->advance(dt);
    // A setter, callback or end handler may have freed this node: it left the tree first.
    if (tree.gone(this)) return;
    any_ended = any_ended || !t->is_running();
  }
  if (!any_ended) return;
  for (auto& t : _tweens) {
    if (t->is_running()) continue;
    if (t->_released) {
      t.reset();
    } else {
      t->shrink();
      _ended_tweens.push_back(std::move(t));
    }
  }
  // Both branches above leave a null pointer behind, so this removes the ended tweens and keeps
  // the running ones in order.
  std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return t == nullptr; });
}

}  // namespace eng
