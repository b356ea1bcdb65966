#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// How a request ended. Every request ends exactly once, whatever happened.
struct HttpResponse {
  enum class Outcome {
    Answered = 0,   // the server sent a response (any status)
    Failed = 1,     // no response: refused, unreachable, name unknown, certificate rejected
    TimedOut = 2,   // no complete response within the request's time limit
    Cancelled = 3,  // the client was destroyed first
  };
  Outcome outcome = Outcome::Failed;
  long status = 0;     // the HTTP status when Answered
  std::string body;    // the first MAX_BODY_BYTES of the response body
  std::string error;   // what went wrong, for diagnostics
  bool ok() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

// Form POSTs that never block the frame: post_form() hands the transfer to the client's network
// thread, poll() (once a frame, on the main thread) calls the end callback of each transfer that
// ended there. HTTPS certificates and host names are always checked; the parsed certificates and
// open connections are kept between requests.
class HttpClient {
 public:
  struct FormPost {
    std::string url;
    std::vector<std::pair<std::string, std::string>> fields;  // sent form-urlencoded
    std::pair<std::string, std::string> header;               // one extra header; none if empty name
    double timeout_seconds = 10.0;                             // for the whole transfer
  };
  using Done = std::function<void(const HttpResponse&)>;

  static constexpr std::size_t MAX_BODY_BYTES = 64u << 10;

  // Trusts the system's certificate authorities, or only those in ca_file when one is named.
  explicit HttpClient(std::string ca_file = {});
  // Ends transfers still running; their callbacks run with Cancelled, from here.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the transfer; false when it could not even be started (its end still comes, Failed,
  // in the next poll), so a caller need not keep anything for it meanwhile.
  bool post_form(FormPost request, Done done);
  // Reports the transfers that ended since the last poll; never waits for the network. A
  // callback may start new requests; it must not destroy the client.
  void poll();
  std::size_t in_flight() const;

  // "a=1&b=x%20y": the fields percent-encoded for application/x-www-form-urlencoded.
  static std::string encode_form(const std::vector<std::pair<std::string, std::string>>& fields);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
