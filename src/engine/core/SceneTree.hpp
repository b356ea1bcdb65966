#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"

namespace eng {

// The running scene: the node tree, the two clocks, the global pause and the frame step. Under the
// root sit the screen layer (holding the one current screen) and the top layer, drawn above every
// screen; other nodes added to the root draw between them.
class SceneTree {
 public:
  // The longest frame the game lives through; a longer one (a stall, a dragged window) is cut.
  static constexpr double MAX_FRAME_DT = 0.1;
  // Drawing order of the top layer among the root's children.
  static constexpr int TOP_LAYER_Z = 1 << 20;

  SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;
  ~SceneTree();

  Node& root() { return *_root; }
  Node& screen_layer() { return *_screens; }
  Node& top_layer() { return *_top; }
  Node* current_screen() const;
  // Replaces the current screen at the end of the frame: the old one leaves the tree, the new one
  // is made, added and ready, then the old one is released. The last request of a frame wins.
  void change_screen(std::function<std::unique_ptr<Node>()> make);
  bool screen_change_pending() const { return static_cast<bool>(_next_screen); }

  // Stops while paused.
  Clock& game_clock() { return _game_clock; }
  // Never stops.
  Clock& real_clock() { return _real_clock; }
  void set_paused(bool paused);
  bool paused() const { return _paused; }
  // The player's hands are on the keys or a controller: a key came after the last pointer press.
  // Elements show which button a key would press while it holds.
  bool keys_in_use = false;
  Signal<bool> pause_changed;

  // One frame (dt clamped to MAX_FRAME_DT): queued input reaches every running node in tree order;
  // process() runs in tree order for nodes that run; both clocks move on, waking due waits; tweens
  // advance; nodes that take the layout pass place their children, paused or not; tasks that asked for the next frame before this one began resume (one asking during
  // this frame waits for the following one); then nodes queued for release are freed and a
  // requested screen change happens. Never blocks.
  void step(double dt);
  // Queues an event for the next step.
  void push_input(const InputEvent& event);
  // Gained (true) or lost (false) window focus, from FocusIn/FocusOut events.
  Signal<bool> focus_changed;
  bool has_focus() const { return _focused; }
  // Each event before any node gets it; a handler may mark it handled (hit-testing lives there).
  Signal<InputEvent&> input_arrived;

  // The nodes of a group in tree order (depth first, children in order).
  std::vector<Node*> nodes_in_group(std::string_view group);
  // Frames stepped so far.
  std::uint64_t frame_count() const { return _frames; }
  // The clamped dt of the last step.
  double last_dt() const { return _last_dt; }
  // True from the clocks' advance to the tween update of a frame. A tween made then (by a task
  // that a clock woke) starts at the clocks' new time, so it must not also live this frame's dt.
  bool clocks_ahead_of_tweens() const { return _clocks_ahead; }

 private:
  struct Entry {
    Node* node;
    bool runs;
  };
  friend class Node;

  // Depth-first list of the tree with whether each node runs this frame.
  void snapshot();
  // True for a node of the walk list that has left the tree since the list was made (it may be
  // freed: only its address is looked at).
  bool gone(const Node* n) const { return !_left.empty() && _left.count(n) > 0; }
  void end_of_frame();
  // Moves this tree's waits for the next frame, asked for before this frame began, to
  // _frame_waiters: those asked for during the frame wait for the one after.
  void take_next_frame_waiters();

  Clock _game_clock;
  Clock _real_clock;
  std::unique_ptr<Node> _root;
  Node* _screens = nullptr;
  Node* _top = nullptr;
  std::function<std::unique_ptr<Node>()> _next_screen;
  std::vector<InputEvent> _input;
  std::vector<Entry> _walk;
  // Counts changes to the tree's shape (nodes in, out or moved), so that a phase can tell whether
  // the last walk list still holds.
  std::uint64_t _shape_version = 0;
  std::uint64_t _walk_version = ~std::uint64_t{0};
  // Nodes that left the tree since the walk list was made. One that comes back meanwhile stays
  // here: it sits out the rest of that walk, and a new node at a freed one's address is never
  // taken for it.
  std::unordered_set<const Node*> _left;
  detail::WaitList _frame_waiters;
  bool _paused = false;
  bool _focused = true;
  bool _clocks_ahead = false;
  // Trees of the process inside that stretch: a node outside any tree goes by them.
  static int s_trees_with_clocks_ahead;
  std::uint64_t _frames = 0;
  double _last_dt = 0.0;
};

}  // namespace eng
