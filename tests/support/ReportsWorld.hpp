#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/InputEvent.hpp"
#include "engine/platform/System.hpp"
#include "game/global/AnalyticsSingleton.hpp"
#include "ShellWorld.hpp"

namespace reports_test {

using game::AnalyticsSingleton;

// The shell with the usage reports on a Linux desktop in a British locale, reporting to `url`
// (none: the build's receiver, which the test build does not name).
struct ReportsWorld : shell_test::ShellWorld {
  explicit ReportsWorld(std::optional<std::string> url, std::string platform = "Linux", std::string ca_file = "") {
    eng::System::set_platform_name_for_tests(platform);
    eng::System::set_os_locale_for_tests("en_GB");
    if (url) AnalyticsSingleton::set_endpoint_for_tests(AnalyticsSingleton::Endpoint{*url, ca_file});
    reports = tree().root().add_child(std::make_unique<AnalyticsSingleton>());
  }
  ~ReportsWorld() {
    // The service goes first, while the seams it read still hold.
    if (reports) reports->queue_free();
    tree().step(0.0);
    AnalyticsSingleton::set_endpoint_for_tests(std::nullopt);
    eng::System::set_platform_name_for_tests(std::nullopt);
    eng::System::set_os_locale_for_tests(std::nullopt);
    eng::System::set_feature_for_tests("debug", std::nullopt);
  }

  // Frames of `dt` (a binary fraction, so hours add up exactly) for `seconds` of the real clock,
  // logic only (no drawing): hours pass quickly.
  void count(double seconds, double dt = 0.0625) {
    for (double left = seconds; left > 1e-9; left -= dt) tree().step(std::min(dt, left));
  }
  void focus(bool in) {
    tree().push_input(in ? eng::InputEvent::focus_in() : eng::InputEvent::focus_out());
    tree().step(0.0);
  }
  void transition_ends() { transitions->on_transition_finished.emit(); }
  // Frames of no duration until the reports under way have ended (bounded: a test never hangs).
  void settle_requests() {
    for (int i = 0; i < 2000 && reports->requests_in_flight() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      tree().step(0.0);
    }
  }

  AnalyticsSingleton* reports = nullptr;
};

}  // namespace reports_test
