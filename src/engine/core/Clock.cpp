#include "engine/core/Clock.hpp"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Frame times are sums of floating-point steps; a wait of 0.3 s must not slip a frame because
// three steps of 0.1 s add up to a hair less.
constexpr double DUE_SLACK = 1e-9;
}  // namespace

void Clock::advance(double dt) {
  if (_paused || dt <= 0.0) return;
  _now += dt;
  if (_waits.empty()) return;
  std::vector<detail::Waiter*> due;
  for (detail::Waiter* w = _waits.front(); w; w = w->next) {
    if (w->deadline <= _now + DUE_SLACK) due.push_back(w);
  }
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(),
                   [](const detail::Waiter* x, const detail::Waiter* y) { return x->deadline < y->deadline; });
  for (detail::Waiter* w : due) detail::enqueue(*w);
  detail::run_ready();
}

bool ClockAwaiter::await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept {
  if (!clock_alive.alive()) {
    detail::cancel(h.promise());
    return true;
  }
  task = &h.promise();
  deadline = clock->_now + seconds;
  clock->_waits.push_back(*this);
  return true;
}

}  // namespace eng
