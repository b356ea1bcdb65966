/*
 * Counts seconds of window focus and posts them as a form. The constructor decides once whether
 * reporting is on; ready() then fills the id, locale and platform and creates _http, which
 * process() and _send_event() use only past the _skip_usage check. process() adds frame time to
 * _playtime_sec, and a finished transition or a focus loss calls _send_event(), which empties that
 * counter into a request. _requests holds the numbers of posts still running and caps them.
 */
#include "game/global/AnalyticsSingleton.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/System.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/BuildAddresses.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace game {

namespace {

std::optional<AnalyticsSingleton::Endpoint>& endpoint_for_tests() {
  // A local static exists from its first use, whatever the order in which other files set up their
  // globals.
  static std::optional<AnalyticsSingleton::Endpoint> endpoint;
  return endpoint;
}

std::string lower(std::string text) {
  // tolower() is undefined for a negative char other than EOF, so bytes from 0x80 up go through
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool contains_ignoring_case(const std::string& lowered_text, std::string_view word) {
  // Only the word is lowered here: the caller must pass text already in lower case, or "iPhone" in
  // it is missed.
  return lowered_text.find(lower(std::string(word))) != std::string::npos;
}

// Length of the well-formed UTF-8 sequence starting at text[i] for a printable character (no
// C1 control, no overlong form, no surrogate); 0 when there is none.
std::size_t printable_utf8_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // C0 and C1 could only start overlong ASCII, and F5 and up would pass 0x10FFFF; with
  // continuation bytes and ASCII they fall to the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    // Six bits join per byte: C3 A9 starts as 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // Indexed by length, the smallest code that needs that many bytes: E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code < 0xA0) return 0;
  return length;
}

}  // namespace

AnalyticsSingleton::AnalyticsSingleton() : eng::Node("AnalyticsSingleton") {
  // Time in the pause overlay is play time too.
  process_mode = eng::ProcessMode::Always;
  const std::optional<Endpoint> target = endpoint();
  _skip_usage = eng::System::has_feature("debug") || CommonUtils::is_on_native_mobile() || !target;
  if (target) _endpoint = *target;
}

AnalyticsSingleton::~AnalyticsSingleton() = default;

std::optional<AnalyticsSingleton::Endpoint> AnalyticsSingleton::endpoint() {
  if (endpoint_for_tests()) return endpoint_for_tests();
  const std::string url = build_addresses::REPORT_ENDPOINT;
  if (url.empty()) return std::nullopt;
  return Endpoint{url, ""};
}

void AnalyticsSingleton::set_endpoint_for_tests(std::optional<Endpoint> target) {
  endpoint_for_tests() = std::move(target);
}

void AnalyticsSingleton::ready() {
  if (_skip_usage) return;
  _user_id = _get_or_create_client_id(ConfigStorage::files());
  _locale = lower(eng::System::os_locale());
  _platform = lower(eng::System::platform_name());
  if (eng::System::has_feature("web")) _set_platform_from_user_agent();
  _http = std::make_unique<eng::HttpClient>(_endpoint.ca_file);
  if (auto* transitions = ScreenTransitionSingleton::instance()) {
    transitions->on_transition_finished.connect(this, &AnalyticsSingleton::_send_event);
  }
  if (eng::SceneTree* scene = tree()) scene->focus_changed.connect(this, &AnalyticsSingleton::_on_focus_changed);
}

void AnalyticsSingleton::process(double dt) {
  if (_skip_usage) return;
  if (_track_playtime) _playtime_sec += dt;
  // Polled without focus too, so the report sent on a focus loss can still finish.
  _http->poll();
}

void AnalyticsSingleton::_on_focus_changed(bool focused) {
  if (_skip_usage) return;
  _track_playtime = focused;
  if (!focused) _send_event();
}

int AnalyticsSingleton::_get_and_reset_time() {
  const double whole = std::floor(_playtime_sec);
  _playtime_sec = 0.0;
  // Compared as a double before the cast, as converting a value beyond int's range is undefined.
  // 59.9 seconds give 59 and the 0.9 is lost.
  return whole >= SEC_MAX_THRESHOLD ? SEC_MAX_THRESHOLD : static_cast<int>(whole);
}

void AnalyticsSingleton::_send_event() {
  if (_skip_usage || _playtime_sec < 1.0) return;
  // A receiver that never answers must not gather requests: the seconds wait for a later report.
  if (_requests.size() >= MAX_REQUESTS_IN_FLIGHT) return;
  const int period = _get_and_reset_time();
  // The counter is already at 0 here, so an overlong period is dropped, not put off: 10800 seconds
  // are sent, 10801 are not.
  if (period >= SEC_MAX_THRESHOLD) return;

  eng::HttpClient::FormPost post;
  post.url = _endpoint.url;
  post.fields = {{"user_id", _user_id},
                 {"locale", _locale},
                 {"playtime_sec", std::to_string(period)},
                 {"platform", _platform}};
  post.timeout_seconds = REQUEST_TIMEOUT_SEC;
  const std::uint64_t id = _next_request++;
  // Entered before the post starts, so that the callback finds its number whenever it runs;
  // erasing one already gone does no harm.
  _requests.insert(id);
  // Whatever the outcome, the request is done with once it ends; one that could not even start
  // is done with at once.
  if (!_http->post_form(std::move(post), [this, id](const eng::HttpResponse&) { _requests.erase(id); })) {
    _requests.erase(id);
  }
}

std::string AnalyticsSingleton::report_body(const std::string& user_id, const std::string& locale, int playtime_sec,
                                            const std::string& platform) {
  // _send_event() lists the same four fields itself; a change to one list belongs in both.
  return eng::HttpClient::encode_form(
      {{"user_id", user_id}, {"locale", locale}, {"playtime_sec", std::to_string(playtime_sec)}, {"platform", platform}});
}

std::string AnalyticsSingleton::user_agent_family(std::string_view user_agent) {
  // In this order: a phone's browser names Linux (Android) or Mac OS (iPhone) as well.
  static const std::array<std::pair<const char*, const char*>, 6> families = {{
      {"Windows", "windows"},
      {"Android", "android"},
      {"iPhone", "iphone"},
      {"Macintosh", "macos"},
      {"Linux", "linux"},
      {"iPad", "ipad"},
  }};
  const std::string lowered = lower(std::string(user_agent));
  for (const auto& [word, family] : families) {
    if (contains_ignoring_case(lowered, word)) return family;
  }
  return CommonUtils::UNKNOWN;
}

void AnalyticsSingleton::_set_platform_from_user_agent() {
  _platform = "web_" + user_agent_family(eng::BrowserPage::evaluate("navigator.userAgent").value_or(""));
}

std::string AnalyticsSingleton::_generate_uuid_v4() {
  static const char* hex = "0123456789abcdef";
  // 32 digits and four hyphens. Position 14 carries the version and position 19 the variant,
  // limited to 8, 9, a or b: r = 6 gives (6 & 3) | 8 = 10, an a. The other digits take the low
  // four bits of a fresh random number.
  std::string id(36, '0');
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      id[i] = '-';
    } else if (i == 14) {
      id[i] = '4';
    } else {
      const std::uint32_t r = eng::GlobalRandom::randi();
      id[i] = hex[i == 19 ? ((r & 3u) | 8u) : (r & 15u)];
    }
  }
  return id;
}

bool AnalyticsSingleton::is_usable_client_id(std::string_view text) {
  if (text.empty() || text.size() > CLIENT_ID_MAX_BYTES) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    // What is not plain ASCII text comes here; DEL and other control bytes get length 0 and so
    // refuse the whole text.
    const std::size_t length = printable_utf8_length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string AnalyticsSingleton::_get_or_create_client_id(const eng::UserFiles& files) {
  // Read no further than an id can reach: a huge file is not read whole, it is replaced.
  const eng::UserFiles::Read<std::string> read = files.load_text(CLIENT_ID_FILE, CLIENT_ID_MAX_BYTES);
  // Handed back unchanged, line breaks included; it need not look like a UUID.
  if (read.ok() && is_usable_client_id(read.value)) return read.value;
  std::string id = _generate_uuid_v4();
  // Without a writable folder the new id still serves this run.
  files.save_text(CLIENT_ID_FILE, id);
  return id;
}

}  // namespace game
