/*
 * Writes a developer message the first time its key comes up and drops repeats, keeping the seen
 * keys, the sink and the switch in one shared state under a mutex.
 */
#include "engine/platform/DebugLog.hpp"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {

namespace {

struct State {
  std::mutex mutex;
  std::set<std::string, std::less<>> seen;
  std::function<void(const std::string&)> sink;
  bool enabled = TM_FEATURE_DEBUG != 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void DebugLog::once(std::string_view key, std::string_view message) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.enabled || s.seen.count(key) != 0) return;
  s.seen.emplace(key);
  std::string line(message);
  if (s.sink) {
    // The sink runs with the lock held, so it must not call DebugLog itself: the mutex is not
    // recursive.
    s.sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void DebugLog::set_sink_for_tests(std::function<void(const std::string&)> sink, bool enabled) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sink = std::move(sink);
  s.enabled = enabled;
  s.seen.clear();
}

}  // namespace eng
