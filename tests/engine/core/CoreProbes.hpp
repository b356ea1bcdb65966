#pragma once

#include <functional>
#include <utility>

#include "engine/core/Node.hpp"

namespace eng::test {

// Counts its own destruction. Passed by value into a task, it tells when the task's frame is gone.
struct FrameProbe {
  explicit FrameProbe(int* counter) : count(counter) {}
  FrameProbe(FrameProbe&& o) noexcept : count(std::exchange(o.count, nullptr)) {}
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;
  FrameProbe& operator=(FrameProbe&&) = delete;
  ~FrameProbe() {
    if (count) ++*count;
  }
  int* count;
};

// A node whose process() runs whatever the test puts in it; the function may replace itself.
struct Hook : Node {
  Hook() = default;
  explicit Hook(std::string node_name) : Node(std::move(node_name)) {}
  std::function<void(double)> on_process;
  void process(double dt) override {
    if (!on_process) return;
    const std::function<void(double)> fn = on_process;
    fn(dt);
  }
};

}  // namespace eng::test
