#pragma once

#include "engine/core/Node.hpp"
#include "engine/core/Signal.hpp"

namespace eng {

// A countdown element. It counts only in frames its node runs, so it stands still during the
// pause unless its process mode is Always.
class Timer : public Node {
 public:
  Timer() = default;
  explicit Timer(std::string node_name) : Node(std::move(node_name)) {}

  // Stops after one timeout; otherwise starts over with wait_time.
  bool one_shot = true;
  // Seconds from start() to timeout.
  double wait_time = 1.0;
  // Starts by itself when it enters the tree.
  bool autostart = false;

  // Starts (or restarts) the countdown; secs > 0 also becomes the new wait_time.
  void start(double secs = -1.0);
  void stop();
  bool is_stopped() const { return _stopped; }
  // Seconds until timeout; 0 when stopped.
  double time_left() const { return _stopped ? 0.0 : _left; }

  Signal<> timeout;

  void ready() override;

 protected:
  void internal_process(double dt) override;

 private:
  double _left = 0.0;
  bool _stopped = true;
};

}  // namespace eng
