#pragma once

#include <cstddef>

namespace eng {

class TaskPromise;

namespace detail {

class WaitList;

// One suspended task waiting for something: it lives inside the waiting coroutine's frame (as the
// awaiter), so destroying the frame unlinks it from whatever it waits on. Nothing ever holds a bare
// coroutine handle, which is what keeps a freed task from being resumed.
struct Waiter {
  Waiter() = default;
  // A copy is not linked anywhere.
  Waiter(const Waiter&) {}
  Waiter& operator=(const Waiter&) { return *this; }
  ~Waiter() { unlink(); }

  void unlink();
  bool linked() const { return list != nullptr; }

  // The task suspended on this waiter; set when it suspends.
  TaskPromise* task = nullptr;
  // When a clock wait comes due.
  double deadline = 0.0;

  Waiter* prev = nullptr;
  Waiter* next = nullptr;
  WaitList* list = nullptr;
};

// An intrusive list of waiters. Destroying the list releases every waiter still in it: their tasks
// are cancelled, never resumed.
class WaitList {
 public:
  WaitList() = default;
  WaitList(const WaitList&) = delete;
  WaitList& operator=(const WaitList&) = delete;
  ~WaitList() { release_all(); }

  void push_back(Waiter& w);
  Waiter* front() const { return _head; }
  Waiter* pop_front();
  bool empty() const { return _head == nullptr; }
  std::size_t size() const;
  // Moves every waiter, in order, to the end of `other`.
  void splice_to(WaitList& other);

  // Every waiter resumes, in order, before the outermost resumption in progress returns.
  void wake_all();
  // Every waiter's task is cancelled.
  void release_all();

 private:
  friend struct Waiter;
  Waiter* _head = nullptr;
  Waiter* _tail = nullptr;
};

inline void Waiter::unlink() {
  if (!list) return;
  if (prev) prev->next = next; else list->_head = next;
  if (next) next->prev = prev; else list->_tail = prev;
  prev = next = nullptr;
  list = nullptr;
}

// Queues the waiter's task to resume; it runs at once unless resumptions are already being run or
// held by a ResumeBatch, in which case it runs when those finish (still within the same frame).
void wake(Waiter& w);
// Queues the waiter without running the queue: for the end of a task, whose frame is still on the
// stack. Whoever resumed that task runs the queue.
void enqueue(Waiter& w);
// Unlinks the waiter and cancels its task.
void release(Waiter& w);
// Runs queued resumptions until none is left, unless already running or held.
void run_ready();
// Cancels a task that will never be resumed, and everything that waits on it.
void cancel(TaskPromise& task);

// Holds queued resumptions back while it lives, then runs them: phases of a frame use it so that
// tasks resume between phases, not in the middle of one.
class ResumeBatch {
 public:
  ResumeBatch();
  ~ResumeBatch();
  ResumeBatch(const ResumeBatch&) = delete;
  ResumeBatch& operator=(const ResumeBatch&) = delete;
};

}  // namespace detail
}  // namespace eng
