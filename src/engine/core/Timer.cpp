#include "engine/core/Timer.hpp"

namespace eng {

void Timer::start(double secs) {
  if (secs > 0.0) wait_time = secs;
  _left = wait_time;
  _stopped = false;
}

void Timer::stop() {
  _stopped = true;
  _left = 0.0;
}

void Timer::ready() {
  if (autostart && _stopped) start();
}

void Timer::internal_process(double dt) {
  if (_stopped) return;
  _left -= dt;
  if (_left > 1e-9) return;
  if (one_shot || wait_time <= 0.0) {
    stop();
  } else {
    // Keep the overshoot so that a repeating timer does not drift.
    _left += wait_time;
    if (_left <= 0.0) _left = wait_time;
  }
  timeout.emit();
}

}  // namespace eng
