/*
 * Starts coroutine tasks, suspends them on one another or on the next frame, and queues their
 * waiters when they complete. A task first runs through start() or through the co_await of another
 * task. Only start() then runs the queued resumptions; the awaiting path leaves them queued.
 */
#include "engine/core/Task.hpp"

#include "engine/core/Node.hpp"

namespace eng {

void TaskPromise::complete() noexcept {
  state = TaskState::Completed;
  note_finished();
  while (detail::Waiter* w = waiters.pop_front()) detail::enqueue(*w);
}

void TaskPromise::note_finished() noexcept {
  if (owner) owner->_tasks_dirty = true;
}

void Task::start() {
  if (!_handle || _handle.promise().state != TaskState::Created) return;
  start_inline(_handle.promise().context);
  detail::run_ready();
}

void Task::start_inline(const Weak<Node>& context) {
  TaskPromise& p = _handle.promise();
  if (p.state != TaskState::Created) return;
  // A context set earlier stays. An awaited child without one takes its awaiter's, so its
  // next_frame() waits follow the same node's pause.
  if (!p.context) p.context = context;
  p.state = TaskState::Active;
  _handle.resume();
}

void Task::release_if_finished() {
  if (_handle && _handle.promise().finished()) destroy();
}

namespace detail {

bool TaskAwaiter::await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept {
  Task& t = *awaited;
  TaskPromise& self = h.promise();
  if (t.has_frame() && &t.handle().promise() == &self) {
    // A task waiting for itself would hang for ever.
    cancel(self);
    return true;
  }
  if (t.state() == TaskState::Created) t.start_inline(self.context);
  // The child may have finished inside start_inline(), with its waiters already drained; one added
  // now would never wake, so the awaiter continues at once.
  if (t.completed()) return false;
  if (!t.has_frame() || t.cancelled()) {
    cancel(self);
    return true;
  }
  task = &self;
  t.handle().promise().waiters.push_back(*this);
  return true;
}

void NextFrameAwaiter::await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept {
  task = &h.promise();
  next_frame_waiters().push_back(*this);
}

WaitList& next_frame_waiters() {
  // Never destroyed: frames that outlive static destruction may still unlink from it.
  static WaitList* list = new WaitList;
  return *list;
}

}  // namespace detail
}  // namespace eng
