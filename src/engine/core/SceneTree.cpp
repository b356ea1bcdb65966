#include "engine/core/SceneTree.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <utility>

#include "engine/core/Tween.hpp"

namespace eng {

int SceneTree::s_trees_with_clocks_ahead = 0;

SceneTree::SceneTree() {
  _root = std::make_unique<Node>("root");
  _root->enter_tree(this);
  _root->propagate_ready();
  _screens = _root->add<Node>("ScreenLayer");
  _top = _root->add<Node>("TopLayer");
  _top->z_index = TOP_LAYER_Z;
}

SceneTree::~SceneTree() {
  // Tasks and tweens go first, while every node they may refer to is still whole.
  _root->teardown();
  _root.reset();
}

Node* SceneTree::current_screen() const { return _screens->child(0); }

void SceneTree::change_screen(std::function<std::unique_ptr<Node>()> make) { _next_screen = std::move(make); }

void SceneTree::set_paused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _game_clock.set_paused(paused);
  pause_changed.emit(paused);
}

void SceneTree::push_input(const InputEvent& event) { _input.push_back(event); }

void SceneTree::snapshot() {
  _walk.clear();
  _walk_version = _shape_version;
  if (!_left.empty()) _left.clear();
  auto visit = [this](auto&& self, Node* n, ProcessMode inherited) -> void {
    const ProcessMode mode = n->process_mode == ProcessMode::Inherit ? inherited : n->process_mode;
    _walk.push_back({n, !_paused || mode == ProcessMode::Always});
    for (std::size_t i = 0; i < n->_children.size(); ++i) self(self, n->_children[i].get(), mode);
  };
  visit(visit, _root.get(), ProcessMode::Pausable);
}

void SceneTree::step(double dt) {
  if (!(dt > 0.0)) dt = 0.0;  // also NaN
  dt = std::fmin(dt, MAX_FRAME_DT);
  _last_dt = dt;
  ++_frames;
  take_next_frame_waiters();

  // Tasks woken in a phase resume when that phase is over, not in the middle of a tree walk.
  {
    detail::ResumeBatch batch;
    std::vector<InputEvent> events;
    events.swap(_input);
    for (InputEvent event : events) {
      if (event.type == InputEvent::Type::FocusIn || event.type == InputEvent::Type::FocusOut) {
        _focused = event.type == InputEvent::Type::FocusIn;
        focus_changed.emit(_focused);
      }
      input_arrived.emit(event);
      snapshot();
      for (const Entry& e : _walk) {
        if (e.runs && !gone(e.node)) e.node->input(event);
      }
    }
  }
  {
    detail::ResumeBatch batch;
    snapshot();
    for (const Entry& e : _walk) {
      if (!e.runs || gone(e.node)) continue;
      e.node->internal_process(dt);
      if (!gone(e.node)) e.node->process(dt);
    }
  }
  _clocks_ahead = true;
  ++s_trees_with_clocks_ahead;
  {
    detail::ResumeBatch batch;
    _real_clock.advance(dt);
    _game_clock.advance(dt);
  }
  _clocks_ahead = false;
  --s_trees_with_clocks_ahead;
  {
    detail::ResumeBatch batch;
    // Tweens go by tree order too; the process walk still holds unless the tree changed since.
    if (_walk_version != _shape_version) snapshot();
    for (const Entry& e : _walk) {
      if (gone(e.node)) continue;
      e.node->advance_tweens(*this, dt, _paused);
      if (!gone(e.node) && e.node->_tasks_dirty) e.node->prune_tasks();
    }
    detail::finish_tween_update();
  }
  {
    detail::ResumeBatch batch;
    if (_walk_version != _shape_version) snapshot();
    for (const Entry& e : _walk) {
      if (!gone(e.node) && e.node->_layout_pass) e.node->layout();
    }
  }
  {
    detail::ResumeBatch batch;
    detail::WaitList pending;
    _frame_waiters.splice_to(pending);
    while (detail::Waiter* w = pending.pop_front()) {
      Node* context = w->task ? w->task->context.get() : nullptr;
      if (!context || (context->_tree == this && context->can_process())) {
        detail::enqueue(*w);
      } else {
        // Paused, or moved to another tree meanwhile: it asks again next frame.
        detail::next_frame_waiters().push_back(*w);
      }
    }
  }
  end_of_frame();
}

void SceneTree::take_next_frame_waiters() {
  detail::WaitList& waiting = detail::next_frame_waiters();
  detail::WaitList others;
  while (detail::Waiter* w = waiting.pop_front()) {
    Node* context = w->task ? w->task->context.get() : nullptr;
    if (!context || context->_tree == this) {
      _frame_waiters.push_back(*w);
    } else {
      others.push_back(*w);
    }
  }
  others.splice_to(waiting);
}

void SceneTree::end_of_frame() {
  detail::ResumeBatch batch;
  Node::release_queued();
  if (!_next_screen) return;
  auto make = std::move(_next_screen);
  _next_screen = nullptr;
  std::vector<std::unique_ptr<Node>> old;
  while (_screens->child_count() > 0) old.push_back(_screens->remove_child(_screens->child(0)));
  if (make) {
    if (std::unique_ptr<Node> next = make()) _screens->add_child(std::move(next));
  }
  for (auto& o : old) {
    o->teardown();
    o.reset();
  }
#ifdef __GLIBC__
  // A screen is most of what the game allocates. glibc keeps the memory of a freed screen among
  // the blocks still in use and would let a game left on for weeks grow by a little every day;
  // the pages of the screen just freed go back to the system here, behind the transition.
  if (!old.empty()) malloc_trim(0);
#endif
}

std::vector<Node*> SceneTree::nodes_in_group(std::string_view group) {
  std::vector<Node*> out;
  auto visit = [&](auto&& self, Node* n) -> void {
    if (n->in_group(group)) out.push_back(n);
    for (auto& c : n->_children) self(self, c.get());
  };
  visit(visit, _root.get());
  return out;
}

}  // namespace eng
