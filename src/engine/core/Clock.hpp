#pragma once

#include <cstddef>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Task.hpp"

namespace eng {

// A clock that a scene tree moves on every frame. The game clock stands still while the game is
// paused; the real clock never does. Tasks wait on either with `co_await wait(clock, secs)`.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Seconds this clock has run.
  double now() const { return _now; }
  bool paused() const { return _paused; }
  // A paused clock ignores advance().
  void set_paused(bool paused) { _paused = paused; }
  // Moves time on by dt (unless paused) and resumes the waits that came due, earliest first.
  void advance(double dt);
  // Tasks waiting on this clock.
  std::size_t waiting() const { return _waits.size(); }

  Lifetime& lifetime() { return _life; }

 private:
  friend struct ClockAwaiter;
  double _now = 0.0;
  bool _paused = false;
  detail::WaitList _waits;
  Lifetime _life;
};

// `co_await wait(clock, secs)`: a wait of zero or less continues at once.
struct ClockAwaiter : detail::Waiter {
  ClockAwaiter(Clock& c, double secs) : clock(&c), seconds(secs), clock_alive(c.lifetime().watch()) {}
  Clock* clock;
  double seconds;
  LifetimeWatch clock_alive;

  bool await_ready() const noexcept { return seconds <= 0.0; }
  bool await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept;
  void await_resume() const noexcept {}
};

inline ClockAwaiter wait(Clock& clock, double seconds) { return ClockAwaiter(clock, seconds); }

}  // namespace eng
