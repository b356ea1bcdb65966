#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Diagnostics for developers: one stderr line per distinct problem, in builds with the "debug"
// feature only. Players never see them.
class DebugLog {
 public:
  // Prints message once per key (a file path, say) for the whole run.
  static void once(std::string_view key, std::string_view message);

  // Test seam: where lines go (stderr when empty) and whether they are written at all
  // (default: the "debug" feature); forgets the keys already seen.
  static void set_sink_for_tests(std::function<void(const std::string&)> sink, bool enabled);
};

}  // namespace eng
