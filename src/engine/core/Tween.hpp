#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Easing.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ProcessMode.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Weak.hpp"

namespace eng {

class Node;

// Node properties a tween can animate. position, scale take a Vec2; modulate and self_modulate a
// Color; the rest a number.
enum class Prop : int {
  Position = 0,
  PositionX = 1,
  PositionY = 2,
  Scale = 3,
  Rotation = 4,
  Modulate = 5,
  ModulateAlpha = 6,
  SelfModulate = 7,
  SelfModulateAlpha = 8,
  ScaleX = 9,
  ScaleY = 10,
};

// A property animation made of steps that run one after another; the tracks within a step run
// together and the step lasts as long as its longest track. Built right after create_tween():
//   tween->then().to(node, Prop::Position, Vec2{10, 20}, 0.5, Trans::Spring, Ease::InOut);
// A property track starts from the property's value when its step begins (or from from()). A tween
// ends by elapsed time and then every track holds exactly its end value. It starts on the tree's
// next tween update, runs on the game clock unless set to run while paused (by default it follows
// its node's process mode), and dies with its node.
class Tween {
 public:
  explicit Tween(Node* owner);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween();

  // ---- Building (ignored once the tween has started) ----

  // Starts a new step; tracks added after it run when the previous step is over.
  Tween& then();
  Tween& to(Node* target, Prop prop, double value, double duration, Trans trans = Trans::Linear,
            Ease ease = Ease::InOut);
  Tween& to(Node* target, Prop prop, Vec2 value, double duration, Trans trans = Trans::Linear,
            Ease ease = Ease::InOut);
  Tween& to(Node* target, Prop prop, Color value, double duration, Trans trans = Trans::Linear,
            Ease ease = Ease::InOut);
  // A track that feeds eased values between from and to into a setter.
  Tween& to(std::function<void(double)> setter, double from, double to, double duration,
            Trans trans = Trans::Linear, Ease ease = Ease::InOut);
  // The start value of the last property track, instead of the value it finds.
  Tween& from(double value);
  Tween& from(Vec2 value);
  Tween& from(Color value);
  // A track that only takes time.
  Tween& delay(double seconds);
  // A track that calls fn once, when its step begins.
  Tween& call(std::function<void()> fn);
  // Always: keeps running while the game is paused; Pausable: stands still while paused; Inherit
  // (the default): does as its node does.
  Tween& set_process_mode(ProcessMode mode);

  // ---- State ----

  // Emitted once when the tween reaches its end (not when killed).
  Signal<> finished;
  // Neither finished nor killed.
  bool is_running() const { return _state == State::Running; }
  bool is_finished() const { return _state == State::Finished; }
  bool is_killed() const { return _state == State::Killed; }
  // Stops the tween where it is: no end values, no `finished`; tasks awaiting it are cancelled.
  void kill();
  // Seconds the tween has advanced.
  double elapsed() const { return _elapsed; }
  // The sum of its steps' durations.
  double total_duration() const;
  bool runs_while_paused() const;
  Node* owner() const { return _owner; }

  // `co_await *tween`: continues when the tween finishes, at once if it already has; the waiting
  // task is cancelled if the tween is killed or dies unfinished.
  struct Awaiter : detail::Waiter {
    Tween* tween;
    LifetimeWatch alive;
    bool await_ready() const noexcept { return alive.alive() && tween->is_finished(); }
    bool await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await();

  // Moves the tween on by dt seconds; the tree calls this with the dt its pause mode allows.
  void advance(double dt);
  // The next advance() does nothing if it comes in the coming tween update: for a tween made after
  // the clocks already counted the frame's time. (Advanced in a later update only, it loses nothing.)
  void skip_next_advance();
  // Frees what a finished or killed tween no longer needs.
  void shrink();

  Lifetime& lifetime() { return _life; }

 private:
  friend class Node;

  enum class State : std::uint8_t { Running = 0, Finished = 1, Killed = 2 };
  enum class Pause : std::uint8_t { Bound = 0, Always = 1, Stop = 2 };
  enum class Kind : std::uint8_t { Property = 0, Setter = 1, Delay = 2, Callback = 3 };

  // Up to four numbers: one property value of any kind.
  struct Value {
    double v[4] = {0.0, 0.0, 0.0, 0.0};
  };

  struct Track {
    Kind kind = Kind::Delay;
    Prop prop = Prop::Position;
    Weak<Node> target;
    Value from, to;
    bool has_from = false;
    bool ended = false;
    double duration = 0.0;
    Trans trans = Trans::Linear;
    Ease ease = Ease::InOut;
    std::function<void(double)> setter;
    std::function<void()> callback;
  };

  struct Step {
    std::vector<Track> tracks;
    double duration = 0.0;
    bool begun = false;
    // Holds a setter or a callback: code that may kill this tween or free its node.
    bool runs_code = false;
  };

  Tween& add_property(Node* target, Prop prop, Value value, int arity, double duration, Trans trans, Ease ease);
  Tween& set_from(Value value, int arity);
  static Value pack(double value);
  static Value pack(Vec2 value);
  static Value pack(Color value);
  // A track of the open step (a new step after then()); the step lasts as long as its longest.
  Track& new_track(Kind kind, double duration);
  bool apply(Track& track, double local_time);
  void begin(Step& step);
  void finish();

  Node* _owner;
  std::vector<Step> _steps;
  std::size_t _step = 0;
  double _step_time = 0.0;
  double _elapsed = 0.0;
  bool _started = false;
  bool _new_step = false;
  bool _skip_advance = false;
  std::uint64_t _skip_in_update = 0;
  // Set once shrink() has let the steps go; total_duration() then reads the kept sum.
  bool _shrunk = false;
  double _shrunk_duration = 0.0;
  State _state = State::Running;
  Pause _pause = Pause::Bound;
  // Its holder let it go (Node::release_tween) before the update set it aside: the update frees it.
  bool _released = false;
  detail::WaitList _waiters;
  Lifetime _life;
};

// How many numbers a property holds (1, 2 or 4).
int prop_arity(Prop prop);

namespace detail {
// Tween updates that scene trees have finished so far, and the call that counts one more.
std::uint64_t tween_updates_done();
void finish_tween_update();
}  // namespace detail

}  // namespace eng
