#include "engine/core/WaitList.hpp"

#include "engine/core/Task.hpp"

namespace eng::detail {

namespace {

// Never destroyed: frames that outlive static destruction may still unlink from it.
WaitList& ready_queue() {
  static WaitList* queue = new WaitList;
  return *queue;
}

int g_holds = 0;
bool g_running = false;

}  // namespace

void WaitList::push_back(Waiter& w) {
  w.unlink();
  w.list = this;
  w.prev = _tail;
  w.next = nullptr;
  if (_tail) _tail->next = &w; else _head = &w;
  _tail = &w;
}

Waiter* WaitList::pop_front() {
  Waiter* w = _head;
  if (w) w->unlink();
  return w;
}

std::size_t WaitList::size() const {
  std::size_t n = 0;
  for (Waiter* w = _head; w; w = w->next) ++n;
  return n;
}

void WaitList::splice_to(WaitList& other) {
  while (Waiter* w = pop_front()) other.push_back(*w);
}

void WaitList::wake_all() {
  while (Waiter* w = pop_front()) enqueue(*w);
  run_ready();
}

void WaitList::release_all() {
  while (Waiter* w = pop_front()) {
    if (w->task) cancel(*w->task);
  }
}

void enqueue(Waiter& w) { ready_queue().push_back(w); }

void wake(Waiter& w) {
  enqueue(w);
  run_ready();
}

void release(Waiter& w) {
  w.unlink();
  if (w.task) cancel(*w.task);
}

void run_ready() {
  if (g_holds > 0 || g_running) return;
  g_running = true;
  WaitList& queue = ready_queue();
  // Flat loop: a task finishing queues its awaiter here instead of resuming it from inside its own
  // frame, so long chains of awaits never deepen the stack.
  while (Waiter* w = queue.pop_front()) {
    TaskPromise* p = w->task;
    if (!p || p->finished()) continue;
    Task::Handle::from_promise(*p).resume();
  }
  g_running = false;
}

void cancel(TaskPromise& task) {
  if (task.finished()) return;
  task.state = TaskState::Cancelled;
  task.note_finished();
  // Each released task releases its own waiters in turn. A line of tasks awaiting one another can
  // be very long, so walk it with a list instead of recursing.
  WaitList line;
  task.waiters.splice_to(line);
  while (Waiter* w = line.pop_front()) {
    TaskPromise* p = w->task;
    if (!p || p->finished()) continue;
    p->state = TaskState::Cancelled;
    p->note_finished();
    p->waiters.splice_to(line);
  }
}

ResumeBatch::ResumeBatch() { ++g_holds; }

ResumeBatch::~ResumeBatch() {
  --g_holds;
  run_ready();
}

}  // namespace eng::detail
