#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Task.hpp"

namespace eng {

namespace detail {
// What a Connection needs of a signal, whatever its arguments.
class SignalStateBase {
 public:
  virtual ~SignalStateBase() = default;
  virtual void disconnect(std::uint64_t id) = 0;
  virtual bool connected(std::uint64_t id) const = 0;
  Lifetime life;
};

template <class... T>
struct NextValue {
  using type = std::tuple<T...>;
};
template <>
struct NextValue<> {
  using type = void;
};
template <class T>
struct NextValue<T> {
  using type = T;
};
}  // namespace detail

// A handle on one connection. Dropping it changes nothing: connections end with their owner, or
// with disconnect(). Safe to use after the signal is gone.
class Connection {
 public:
  Connection() = default;
  Connection(detail::SignalStateBase* state, std::uint64_t id) : _state(state), _watch(state->life.watch()), _id(id) {}

  void disconnect() {
    if (_watch.alive()) _state->disconnect(_id);
    _watch = LifetimeWatch();
  }
  bool connected() const { return _watch.alive() && _state->connected(_id); }

 private:
  detail::SignalStateBase* _state = nullptr;
  LifetimeWatch _watch;
  std::uint64_t _id = 0;
};

// A list of handlers called synchronously, in the order they connected. Every connection has an
// owner (a Node, anything with `lifetime()`, or a Lifetime) and ends when the owner dies. Handlers
// may connect, disconnect, free the emitter or free listeners while an emission runs: handlers
// connected during an emission wait for the next one, handlers whose owner died are skipped, and
// an emission whose signal is destroyed stops there.
template <class... A>
class Signal {
  // The value `co_await next()` gives: nothing, the one argument, or a tuple of them.
  using Value = typename detail::NextValue<std::decay_t<A>...>::type;

  struct Slot {
    LifetimeWatch owner;
    bool owned = false;
    bool removed = false;
    std::uint64_t id = 0;
    std::function<void(A...)> fn;
  };

  struct NextAwaiter;

  struct State : detail::SignalStateBase {
    std::vector<std::unique_ptr<Slot>> slots;
    detail::WaitList waiters;
    std::uint64_t next_id = 1;
    int emitting = 0;
    bool orphaned = false;
    bool needs_compaction = false;
    // A listener that dies without disconnecting leaves its slot behind, and a signal that seldom
    // emits would never notice: once the slots have doubled since the last sweep, the next
    // connection sweeps the dead ones, so a signal holds at most twice its live connections.
    std::size_t sweep_at = MIN_SWEEP;
    static constexpr std::size_t MIN_SWEEP = 16;

    void disconnect(std::uint64_t id) override {
      for (auto& s : slots) {
        if (s->id == id && !s->removed) {
          s->removed = true;
          needs_compaction = true;
          if (emitting == 0) compact();
          return;
        }
      }
    }
    bool connected(std::uint64_t id) const override {
      for (const auto& s : slots) {
        if (s->id == id) return !s->removed && (!s->owned || s->owner.alive());
      }
      return false;
    }
    void compact() {
      std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return s->removed || (s->owned && !s->owner.alive()); });
      needs_compaction = false;
      sweep_at = std::max(MIN_SWEEP, 2 * slots.size());
    }
  };

 public:
  Signal() : _state(new State) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  Signal(Signal&& o) noexcept : _state(o._state) { o._state = nullptr; }
  Signal& operator=(Signal&& o) noexcept {
    if (this != &o) {
      drop();
      _state = o._state;
      o._state = nullptr;
    }
    return *this;
  }
  ~Signal() { drop(); }

  // Connects a handler owned by `owner` (a Node or anything with `lifetime()`); a null owner
  // means the connection lasts as long as the signal. `fn` may be a callable or a member function
  // of the owner.
  template <class O, class F>
    requires requires(O* o) { o->lifetime().watch(); }
  Connection connect(O* owner, F&& fn) {
    if constexpr (std::is_member_function_pointer_v<std::decay_t<F>>) {
      auto method = fn;
      return add(owner ? std::optional<LifetimeWatch>(owner->lifetime().watch()) : std::nullopt,
                 [owner, method](A... args) { (owner->*method)(std::forward<A>(args)...); });
    } else {
      return add(owner ? std::optional<LifetimeWatch>(owner->lifetime().watch()) : std::nullopt,
                 std::function<void(A...)>(std::forward<F>(fn)));
    }
  }
  // Connects a handler that ends with the given lifetime.
  template <class F>
  Connection connect(const Lifetime& owner, F&& fn) {
    return add(owner.watch(), std::function<void(A...)>(std::forward<F>(fn)));
  }

  // Calls every live handler in connection order, then resumes the tasks awaiting next().
  void emit(A... args) const {
    State* s = _state;
    if (!s) return;
    ++s->emitting;
    const std::size_t count = s->slots.size();
    for (std::size_t i = 0; i < count && !s->orphaned; ++i) {
      Slot* slot = s->slots[i].get();
      if (slot->removed) continue;
      if (slot->owned && !slot->owner.alive()) {
        s->needs_compaction = true;
        continue;
      }
      slot->fn(args...);
    }
    if (!s->orphaned && !s->waiters.empty()) {
      // Only the tasks that waited before this emission: one that awaits again waits for the next.
      detail::WaitList due;
      s->waiters.splice_to(due);
      while (detail::Waiter* w = due.pop_front()) {
        if constexpr (sizeof...(A) > 0) static_cast<NextAwaiter*>(w)->value.emplace(args...);
        detail::enqueue(*w);
      }
      detail::run_ready();
    }
    --s->emitting;
    if (s->orphaned) {
      if (s->emitting == 0) delete s;
      return;
    }
    if (s->emitting == 0 && s->needs_compaction) s->compact();
  }

  // An awaitable for the next emission: `co_await signal.next()` gives its arguments (nothing, the
  // one argument, or a tuple). If the signal is destroyed first, the waiting task is cancelled.
  NextAwaiter next() const { return NextAwaiter(_state); }

  // Live connections.
  std::size_t connection_count() const {
    if (!_state) return 0;
    std::size_t n = 0;
    for (const auto& s : _state->slots) n += (!s->removed && (!s->owned || s->owner.alive())) ? 1 : 0;
    return n;
  }
  // Connections held, dead ones not yet swept included: what the signal keeps in memory.
  std::size_t held_slots() const { return _state ? _state->slots.size() : 0; }
  // Ends every connection (tasks awaiting next() keep waiting).
  void disconnect_all() {
    if (!_state) return;
    for (auto& s : _state->slots) s->removed = true;
    _state->needs_compaction = true;
    if (_state->emitting == 0) _state->compact();
  }

 private:
  struct NextAwaiter : detail::Waiter {
    explicit NextAwaiter(State* s) : state(s), watch(s ? s->life.watch() : LifetimeWatch()) {}
    State* state;
    LifetimeWatch watch;
    std::conditional_t<sizeof...(A) == 0, bool, std::optional<std::tuple<std::decay_t<A>...>>> value{};

    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept {
      if (!watch.alive() || state->orphaned) {
        detail::cancel(h.promise());
        return true;
      }
      task = &h.promise();
      state->waiters.push_back(*this);
      return true;
    }
    Value await_resume() {
      if constexpr (sizeof...(A) == 1) {
        return std::move(std::get<0>(*value));
      } else if constexpr (sizeof...(A) > 1) {
        return std::move(*value);
      }
    }
  };

  Connection add(std::optional<LifetimeWatch> owner, std::function<void(A...)> fn) {
    if (!_state || !fn) return {};
    auto slot = std::make_unique<Slot>();
    slot->owned = owner.has_value();
    if (owner) slot->owner = std::move(*owner);
    slot->id = _state->next_id++;
    slot->fn = std::move(fn);
    const std::uint64_t id = slot->id;
    if (_state->emitting == 0 && (_state->needs_compaction || _state->slots.size() >= _state->sweep_at)) {
      _state->compact();
    }
    _state->slots.push_back(std::move(slot));
    return Connection(_state, id);
  }

  void drop() {
    State* s = _state;
    if (!s) return;
    _state = nullptr;
    s->life.reset();
    s->waiters.release_all();
    if (s->emitting > 0) {
      s->orphaned = true;
    } else {
      delete s;
    }
  }

  State* _state;
};

}  // namespace eng
