#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"

namespace eng {
class HttpClient;
class UserFiles;
}  // namespace eng

namespace game {

// The usage reports: how long the game window had focus, sent in small anonymous reports to the
// receiver the build names, one at the end of every screen transition and one whenever the window
// loses focus. Each report carries a random client id kept in the player's folder, the system's
// locale and the platform. Off in debug builds, on native phones and in every build that names
// no receiver; off, it does nothing at all, not even make its id file. Counting goes on while the
// game is paused. A report that fails is lost; nothing is retried, queued or shown.
class AnalyticsSingleton : public eng::Node, public eng::Service<AnalyticsSingleton> {
 public:
  // A period of this many whole seconds or more (three hours and a second) is never sent.
  static constexpr int SEC_MAX_THRESHOLD = 10801;
  static constexpr const char* CLIENT_ID_FILE = "analytics_client_id.txt";
  // An id file larger than this is not one of ours and gets a new id.
  static constexpr std::size_t CLIENT_ID_MAX_BYTES = 256;
  // Reports under way at once; one more waits for the next transition or focus-out, its seconds
  // still counted.
  static constexpr std::size_t MAX_REQUESTS_IN_FLIGHT = 4;
  // A report that has not ended by then is given up.
  static constexpr double REQUEST_TIMEOUT_SEC = 10.0;

  // Where reports go: the receiver's address and, for a receiver whose certificate the system
  // does not know (a test's own), the one certificate file to trust instead.
  struct Endpoint {
    std::string url;
    std::string ca_file;
  };

  AnalyticsSingleton();
  ~AnalyticsSingleton() override;

  // Set-up: the client id, locale and platform, and the subscription to the transitions.
  void ready() override;
  // Counts the frame while the window has focus and collects the reports that ended.
  void process(double dt) override;

  bool is_on() const { return !_skip_usage; }
  double playtime_sec() const { return _playtime_sec; }
  bool is_tracking() const { return _track_playtime; }
  const std::string& user_id() const { return _user_id; }
  const std::string& locale() const { return _locale; }
  const std::string& platform() const { return _platform; }
  std::size_t requests_in_flight() const { return _requests.size(); }

  // The report's form body for these values: the four fields, RFC 3986 percent-encoded.
  static std::string report_body(const std::string& user_id, const std::string& locale, int playtime_sec,
                                 const std::string& platform);
  // The family a browser's user agent names ("windows", "android", ..., "unknown").
  static std::string user_agent_family(std::string_view user_agent);
  // A new id: a version-4 UUID in lower-case hexadecimal, from the process-wide random source.
  static std::string _generate_uuid_v4();
  // The id in the player's folder; a new one (saved there when possible) when the file is
  // missing, unreadable, empty, too large or holds bytes that are not printable text.
  static std::string _get_or_create_client_id(const eng::UserFiles& files);
  // Whether an id file's content serves as the id as it is: printable UTF-8 text, tabs and line
  // breaks allowed.
  static bool is_usable_client_id(std::string_view text);

  // The build's receiver, or none when it names none. Tests may name their own before the
  // service is made; std::nullopt restores the build's.
  static std::optional<Endpoint> endpoint();
  static void set_endpoint_for_tests(std::optional<Endpoint> endpoint);

  // Sends the seconds counted so far, when there is at least one (also from tests).
  void _send_event();

 private:
  void _on_focus_changed(bool focused);
  // The whole seconds counted, the counter back to 0 (its fraction dropped).
  int _get_and_reset_time();
  void _set_platform_from_user_agent();

  bool _skip_usage = true;
  bool _track_playtime = true;
  double _playtime_sec = 0.0;
  std::string _user_id;
  std::string _locale;
  std::string _platform;
  Endpoint _endpoint;
  // The reports under way, by number. Declared before the client, whose end reports those still
  // running as cancelled.
  std::set<std::uint64_t> _requests;
  std::uint64_t _next_request = 1;
  std::unique_ptr<eng::HttpClient> _http;
};

}  // namespace game
