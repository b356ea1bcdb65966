#pragma once

#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.hpp"
#include "engine/core/WaitList.hpp"
#include "engine/core/Weak.hpp"

namespace eng {

class Node;
class Task;
namespace detail {
struct TaskAwaiter;
}

// Where a task stands. Completed and Cancelled are both final.
enum class TaskState : std::uint8_t { Created = 0, Active = 1, Completed = 2, Cancelled = 3 };

// The promise behind every Task. Tasks start lazily: nothing runs until the task is started by a
// node or awaited by another task.
class TaskPromise {
 public:
  TaskPromise() = default;
  TaskPromise(const TaskPromise&) = delete;
  TaskPromise& operator=(const TaskPromise&) = delete;

  Task get_return_object() noexcept;
  coro::suspend_always initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    struct Final {
      bool await_ready() noexcept { return false; }
      // Only queues the waiters: this frame is still on the stack, so they must not run from here.
      void await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept { h.promise().complete(); }
      void await_resume() noexcept {}
    };
    return Final{};
  }
  void return_void() noexcept {}
  // Nothing in the game throws; an escaping exception is a bug worth stopping on.
  [[noreturn]] void unhandled_exception() noexcept { std::terminate(); }

  TaskState state = TaskState::Created;
  // The node whose task list holds this task (only for tasks started by Node::start).
  Node* owner = nullptr;
  // The node this task runs for: its pause state decides when next_frame() comes.
  Weak<Node> context;
  // Tasks awaiting this one.
  detail::WaitList waiters;

  bool finished() const { return state == TaskState::Completed || state == TaskState::Cancelled; }
  void complete() noexcept;
  void note_finished() noexcept;
};

// A C++20 coroutine for a sequence that spans frames. `co_await` inside one works on a tween, a wait
// on a clock (`wait(clock, secs)`), a signal's next emission (`signal.next()`), another task and
// `next_frame()`. Awaiting something already finished continues at once.
//
// Ownership: the Task object owns the coroutine frame. A node owns the tasks it starts; a task
// awaited as a temporary (`co_await child()`) is owned by its awaiter's frame. When a frame is
// destroyed while suspended, it is never resumed, and every task awaiting it is cancelled in turn
// ("released"): cancelled tasks stop where they are and are destroyed with their owner.
class [[nodiscard]] Task {
 public:
  using promise_type = TaskPromise;
  using Handle = coro::coroutine_handle<TaskPromise>;

  Task() = default;
  explicit Task(Handle h) noexcept : _handle(h) {}
  Task(Task&& o) noexcept : _handle(o._handle), _outcome(o._outcome) { o._handle = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      destroy();
      _handle = o._handle;
      _outcome = o._outcome;
      o._handle = {};
    }
    return *this;
  }
  ~Task() { destroy(); }

  // Holds a coroutine frame.
  bool has_frame() const { return static_cast<bool>(_handle); }
  TaskState state() const { return _handle ? _handle.promise().state : _outcome; }
  bool started() const { return state() != TaskState::Created; }
  // Completed or cancelled (an empty task counts as completed).
  bool done() const { return state() == TaskState::Completed || state() == TaskState::Cancelled; }
  bool completed() const { return state() == TaskState::Completed; }
  bool cancelled() const { return state() == TaskState::Cancelled; }

  // Runs the task up to its first real suspension, then runs whatever that woke. Only the holder
  // of this object owns it; Node::start is the usual way in. Starting twice does nothing.
  void start();
  // Destroys the frame of a finished task, keeping its outcome. Does nothing to a running one.
  void release_if_finished();

  auto operator co_await() noexcept;

  Handle handle() const { return _handle; }

 private:
  friend class Node;
  friend struct detail::TaskAwaiter;
  void destroy() {
    if (_handle) {
      _outcome = _handle.promise().state == TaskState::Completed ? TaskState::Completed : TaskState::Cancelled;
      Handle h = _handle;
      _handle = {};
      h.destroy();
    }
  }
  // Runs a task that has not run yet, without running the resumptions it caused.
  void start_inline(const Weak<Node>& context);

  Handle _handle;
  TaskState _outcome = TaskState::Completed;
};

inline Task TaskPromise::get_return_object() noexcept { return Task(Task::Handle::from_promise(*this)); }

namespace detail {

// `co_await task`: starts it if needed; continues at once if it completed, is cancelled with it if
// it was cancelled, else waits for its end.
struct TaskAwaiter : Waiter {
  explicit TaskAwaiter(Task* t) : awaited(t) {}
  Task* awaited;

  bool await_ready() const noexcept { return awaited->completed(); }
  bool await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept;
  void await_resume() const noexcept {}
};

// `co_await next_frame()`.
struct NextFrameAwaiter : Waiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<TaskPromise> h) noexcept;
  void await_resume() const noexcept {}
};

// The waits for the next frame of every scene tree; each tree takes those whose task runs for one
// of its nodes (and, while paused, only those whose node keeps running).
WaitList& next_frame_waiters();

}  // namespace detail

inline auto Task::operator co_await() noexcept { return detail::TaskAwaiter(this); }

// Suspends the task until the next frame of its tree (the frame after this one).
inline detail::NextFrameAwaiter next_frame() { return {}; }

}  // namespace eng
