/*
 * Plays a tween as a list of steps, each a group of tracks that share one clock. The builder calls
 * append tracks to the last step until the first advance() that is not skipped sets _started,
 * after which they return without effect. Each advance() then lets begin() capture start values,
 * runs apply() on every track of the current step, and carries leftover time into the next step.
 * The run ends in finish(), which resumes awaiting tasks, or in kill(), which cancels them.
 */
#include "engine/core/Tween.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Node.hpp"

namespace eng {

namespace {

// Sums of frame times fall a hair short of the round numbers they should reach.
constexpr double END_SLACK = 1e-9;

}  // namespace

int prop_arity(Prop prop) {
  switch (prop) {
    case Prop::Position:
    case Prop::Scale: return 2;
    case Prop::Modulate:
    case Prop::SelfModulate: return 4;
    case Prop::PositionX:
    case Prop::PositionY:
    case Prop::Rotation:
    case Prop::ModulateAlpha:
    case Prop::SelfModulateAlpha:
    case Prop::ScaleX:
    case Prop::ScaleY: return 1;
  }
  return 1;
}

namespace {

struct Raw {
  double v[4];
};

// Slots the property does not use are zero, so apply() can interpolate all four numbers without
// asking for the arity.
Raw read(const Node& n, Prop prop) {
  switch (prop) {
    case Prop::Position: return {{n.position.x, n.position.y, 0, 0}};
    case Prop::PositionX: return {{n.position.x, 0, 0, 0}};
    case Prop::PositionY: return {{n.position.y, 0, 0, 0}};
    case Prop::Scale: return {{n.scale.x, n.scale.y, 0, 0}};
    case Prop::ScaleX: return {{n.scale.x, 0, 0, 0}};
    case Prop::ScaleY: return {{n.scale.y, 0, 0, 0}};
    case Prop::Rotation: return {{n.rotation, 0, 0, 0}};
    case Prop::Modulate: return {{n.modulate.r, n.modulate.g, n.modulate.b, n.modulate.a}};
    case Prop::ModulateAlpha: return {{n.modulate.a, 0, 0, 0}};
    case Prop::SelfModulate:
      return {{n.self_modulate.r, n.self_modulate.g, n.self_modulate.b, n.self_modulate.a}};
    case Prop::SelfModulateAlpha: return {{n.self_modulate.a, 0, 0, 0}};
  }
  return {{0, 0, 0, 0}};
}

Color to_color(const double* v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}

// Reads only as many numbers from v as the property holds, and leaves the sibling components
// alone: PositionX keeps the node's y.
void write(Node& n, Prop prop, const double* v) {
  switch (prop) {
    case Prop::Position: n.position = {v[0], v[1]}; break;
    case Prop::PositionX: n.position.x = v[0]; break;
    case Prop::PositionY: n.position.y = v[0]; break;
    case Prop::Scale: n.scale = {v[0], v[1]}; break;
    case Prop::ScaleX: n.scale.x = v[0]; break;
    case Prop::ScaleY: n.scale.y = v[0]; break;
    case Prop::Rotation: n.rotation = v[0]; break;
    case Prop::Modulate: n.modulate = to_color(v); break;
    case Prop::ModulateAlpha: n.modulate.a = static_cast<float>(v[0]); break;
    case Prop::SelfModulate: n.self_modulate = to_color(v); break;
    case Prop::SelfModulateAlpha: n.self_modulate.a = static_cast<float>(v[0]); break;
  }
}

}  // namespace

namespace {
// Tween updates finished by every scene tree of the process.
std::uint64_t g_tween_updates = 0;
}  // namespace

namespace detail {
std::uint64_t tween_updates_done() { return g_tween_updates; }
void finish_tween_update() { ++g_tween_updates; }
}  // namespace detail

Tween::Tween(Node* owner) : _owner(owner) {}

// Remembers the count of finished updates along with the flag. If the count is 7 here, an
// advance() while it is still 7 is skipped; if the first one comes at 8, the flag is dropped and
// the time counts as usual.
void Tween::skip_next_advance() {
  _skip_advance = true;
  _skip_in_update = detail::tween_updates_done();
}

// Tasks still waiting are cancelled when _waiters is destroyed.
Tween::~Tween() = default;

// Only sets a flag; new_track() opens the step. Repeated or trailing calls therefore leave no
// empty steps behind.
Tween& Tween::then() {
  if (!_started) _new_step = true;
  return *this;
}

// The returned reference points into the step's vector, so it must be filled in before another
// track is added.
Tween::Track& Tween::new_track(Kind kind, double duration) {
  if (_steps.empty() || (_new_step && !_steps.back().tracks.empty())) _steps.emplace_back();
  _new_step = false;
  Step& step = _steps.back();
  Track& t = step.tracks.emplace_back();
  t.kind = kind;
  // A negative duration counts as zero, which makes the track jump to its end value on its first
  // apply().
  t.duration = std::max(0.0, duration);
  step.duration = std::max(step.duration, t.duration);
  if (kind == Kind::Setter || kind == Kind::Callback) step.runs_code = true;
  return t;
}

Tween::Value Tween::pack(double a) { return {{a, 0.0, 0.0, 0.0}}; }
Tween::Value Tween::pack(Vec2 a) { return {{a.x, a.y, 0.0, 0.0}}; }
Tween::Value Tween::pack(Color a) { return {{a.r, a.g, a.b, a.a}}; }

Tween& Tween::add_property(Node* target, Prop prop, Value value, int arity, double duration, Trans trans,
                           Ease ease) {
  // A value of the wrong kind for the property is a slip in the calling code: the track is dropped
  // rather than writing garbage into the node.
  if (_started || !target || arity != prop_arity(prop)) return *this;
  Track& t = new_track(Kind::Property, duration);
  t.prop = prop;
  t.target = Weak<Node>(target);
  t.to = value;
  t.trans = trans;
  t.ease = ease;
  return *this;
}

Tween& Tween::to(Node* target, Prop prop, double value, double duration, Trans trans, Ease ease) {
  return add_property(target, prop, pack(value), 1, duration, trans, ease);
}

Tween& Tween::to(Node* target, Prop prop, Vec2 value, double duration, Trans trans, Ease ease) {
  return add_property(target, prop, pack(value), 2, duration, trans, ease);
}

Tween& Tween::to(Node* target, Prop prop, Color value, double duration, Trans trans, Ease ease) {
  return add_property(target, prop, pack(value), 4, duration, trans, ease);
}

Tween& Tween::to(std::function<void(double)> setter, double from, double to, double duration, Trans trans,
                 Ease ease) {
  if (_started || !setter) return *this;
  Track& t = new_track(Kind::Setter, duration);
  t.setter = std::move(setter);
  t.from = pack(from);
  t.to = pack(to);
  t.has_from = true;
  t.trans = trans;
  t.ease = ease;
  return *this;
}

// Works on the last track added, even right after then(), since no new step exists yet. If that
// track is a delay, setter or callback, or holds another number of values, the call changes
// nothing.
Tween& Tween::set_from(Value value, int arity) {
  if (_started || _steps.empty() || _steps.back().tracks.empty()) return *this;
  Track& t = _steps.back().tracks.back();
  if (t.kind != Kind::Property || prop_arity(t.prop) != arity) return *this;
  t.from = value;
  t.has_from = true;
  return *this;
}

Tween& Tween::from(double value) { return set_from(pack(value), 1); }

Tween& Tween::from(Vec2 value) { return set_from(pack(value), 2); }

Tween& Tween::from(Color value) { return set_from(pack(value), 4); }

Tween& Tween::delay(double seconds) {
  if (_started) return *this;
  new_track(Kind::Delay, seconds);
  return *this;
}

Tween& Tween::call(std::function<void()> fn) {
  if (_started || !fn) return *this;
  // Zero duration means the callback never lengthens its step: next to a 0.5 s track it fires at
  // the start and the step still lasts 0.5 s.
  new_track(Kind::Callback, 0.0).callback = std::move(fn);
  return *this;
}

// Unlike the builder calls, this also takes effect on a tween that has started.
Tween& Tween::set_process_mode(ProcessMode mode) {
  switch (mode) {
    case ProcessMode::Always: _pause = Pause::Always; break;
    case ProcessMode::Pausable: _pause = Pause::Stop; break;
    case ProcessMode::Inherit: _pause = Pause::Bound; break;
  }
  return *this;
}

double Tween::total_duration() const {
  if (_shrunk) return _shrunk_duration;
  double sum = 0.0;
  for (const Step& s : _steps) sum += s.duration;
  return sum;
}

bool Tween::runs_while_paused() const {
  switch (_pause) {
    case Pause::Always: return true;
    case Pause::Stop: return false;
    // A tween without an owner has no node to follow and stands still during the pause.
    case Pause::Bound: return _owner && _owner->effective_process_mode() == ProcessMode::Always;
  }
  return false;
}

void Tween::kill() {
  if (_state != State::Running) return;
  // Set before the tasks are cancelled, so the tween already reads as killed by then. A finished
  // tween never gets here and stays finished.
  _state = State::Killed;
  _waiters.release_all();
}

Tween::Awaiter Tween::operator co_await() {
  Awaiter a;
  a.tween = this;
  a.alive = _life.watch();
  return a;
}

// The watch is checked before the tween is touched, because the pointer may dangle. Returning true
// after cancel() leaves the task suspended for good; returning false lets it go on at once.
bool Tween::Awaiter::await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept {
  if (!alive.alive() || tween->is_killed()) {
    detail::cancel(h.promise());
    return true;
  }
  if (tween->is_finished()) return false;
  task = &h.promise();
  tween->_waiters.push_back(*this);
  return true;
}

// Start values are read now rather than while building, so a step picks up where the previous one
// left the property: x moved to 100 and then to 50 starts the second move from 100.
void Tween::begin(Step& step) {
  step.begun = true;
  for (Track& t : step.tracks) {
    if (t.kind != Kind::Property || t.has_from) continue;
    if (Node* n = t.target.get()) {
      const Raw r = read(*n, t.prop);
      std::copy(r.v, r.v + 4, t.from.v);
    }
  }
}

// local_time is the time since the step began. A track that has ended is not applied again: in a
// 0.5 s step, a 0.2 s track writes its end value once and then leaves the property free for other
// code.
bool Tween::apply(Track& t, double local_time) {
  if (t.ended) return true;
  // Also true at once for a zero duration, so the divisions by t.duration below never see zero.
  const bool at_end = local_time >= t.duration - END_SLACK;
  switch (t.kind) {
    case Kind::Delay:
      t.ended = at_end;
      return true;
    case Kind::Callback:
      // Marked before the call, because the callback may free the tween and this track with it;
      // nothing of t may be touched afterwards. The setter case follows the same order.
      t.ended = true;
      t.callback();
      return true;
    case Kind::Setter: {
      t.ended = at_end;
      const double p = at_end ? 1.0 : ease(t.trans, t.ease, local_time / t.duration);
      t.setter(at_end ? t.to.v[0] : lerp(t.from.v[0], t.to.v[0], p));
      return true;
    }
    case Kind::Property: {
      t.ended = at_end;
      Node* n = t.target.get();
      // A track whose node is gone does nothing, but its duration still counts in the step.
      if (!n) return true;
      if (at_end) {
        // Exactly the end value, not a lerp that lands a rounding error away from it.
        write(*n, t.prop, t.to.v);
        return true;
      }
      const double p = ease(t.trans, t.ease, local_time / t.duration);
      double v[4];
      for (int i = 0; i < 4; ++i) v[i] = lerp(t.from.v[i], t.to.v[i], p);
      write(*n, t.prop, v);
      return true;
    }
  }
  return true;
}

void Tween::advance(double dt) {
  if (_state != State::Running) return;
  if (_skip_advance) {
    _skip_advance = false;
    if (_skip_in_update == detail::tween_updates_done()) return;
  }
  _started = true;
  dt = std::max(0.0, dt);
  // Counts whole frames, so it can end up above total_duration() by the part of the last frame
  // that was left over.
  _elapsed += dt;
  _step_time += dt;
  // One call may pass through several steps. With steps of 0.3 s and 0.5 s, an advance of 0.4 s
  // ends the first and applies the second at 0.1 s.
  while (true) {
    // Tested before any step is read, so a tween with no steps finishes on its first advance.
    if (_step >= _steps.size()) {
      finish();
      return;
    }
    // This reference stays good while the tween runs: the builder calls no longer add steps, and
    // shrink() refuses a running tween.
    Step& step = _steps[_step];
    if (!step.begun) begin(step);
    if (step.runs_code) {
      // Setters and callbacks may kill this tween or free its node.
      const LifetimeWatch alive = _life.watch();
      for (std::size_t i = 0; i < step.tracks.size(); ++i) {
        apply(step.tracks[i], _step_time);
        // The watch comes first, since _state belongs to the tween and cannot be read once it is
        // freed.
        if (!alive.alive() || _state != State::Running) return;
      }
    } else {
      for (Track& t : step.tracks) apply(t, _step_time);
    }
    if (_step_time < step.duration - END_SLACK) return;
    // The slack lets a step end slightly early, which would leave a tiny negative time; it is
    // raised to zero.
    _step_time = std::max(0.0, _step_time - step.duration);
    ++_step;
  }
}

void Tween::finish() {
  _state = State::Finished;
  // Queue the waiting tasks first: a handler of `finished` may free this tween, and they must
  // still go on.
  while (detail::Waiter* w = _waiters.pop_front()) detail::enqueue(*w);
  finished.emit();
  // The handlers may have freed this tween, so only a free function that uses no member may
  // follow. Inside a ResumeBatch the tasks wait until the batch ends.
  detail::run_ready();
}

// Saves the sum before the steps go. Swapping with an empty vector gives the memory back, where
// clear() would keep the capacity, and also destroys whatever the setters and callbacks captured.
void Tween::shrink() {
  if (_state == State::Running || _shrunk) return;
  _shrunk_duration = total_duration();
  _shrunk = true;
  std::vector<Step>().swap(_steps);
}

}  // namespace eng
