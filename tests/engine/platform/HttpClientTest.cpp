/*
 * Runs HttpClient against a real socket server on the loopback interface and checks how each
 * request ends. LoopbackServer serves one connection at a time on its own thread, behaving as its
 * mode says, while the test thread polls the client through run_frames until the callback from
 * record has filled an Ending. The request log and the flood counter cross threads, so one sits
 * behind a mutex and the other is atomic. An Ending is written through a captured reference, so it
 * must live until its request has been reported.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.hpp"
#include "support/LoopbackSocket.hpp"

using eng::HttpClient;
using eng::HttpResponse;

namespace {

// A one-thread HTTP server on 127.0.0.1 that records each request and either answers it, keeps
// the connection open without a word, or answers with an endless-looking body.
class LoopbackServer {
 public:
  enum class Mode { Answer, Silent, Flood };
  // 268,435,456 bytes, far more than socket buffers should hold, so a count well below it means
  // the client hung up early.
  static constexpr std::size_t FLOOD_BYTES = 256u << 20;

  explicit LoopbackServer(Mode mode) : _mode(mode) {
    // The socket listens and _port is known before the thread starts, so url() is valid as soon as
    // the constructor returns.
    _listen = testing_support::listen_on_loopback(_port);
    _thread = std::thread([this] { _run(); });
  }
  ~LoopbackServer() {
    // The order matters: the flag ends the thread's waits, the join lets it finish with the
    // socket, and only then is the listener closed.
    _stop = true;
    _thread.join();
    testing_support::close_socket(_listen);
  }

  std::string url(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(_port) + "/collect";
  }
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
  }
  // How much of the flood's body went out before the client hung up.
  std::size_t flooded() const { return _flooded.load(); }

 private:
  // Waits in short slices so that _stop is noticed even when no data comes; false means the server
  // is shutting down.
  bool _wait_readable(testing_support::Socket fd) {
    while (!_stop) {
      if (testing_support::readable(fd, 20)) return true;
    }
    return false;
  }

  void _serve(testing_support::Socket fd) {
    std::string data;
    // npos means the end of the headers has not been seen, so the loop keeps reading. After that
    // it is the exact request length: a blank line found at 200 with a 43-byte body gives 200 + 4
    // + 43 = 247.
    std::size_t need = std::string::npos;
    char buf[4096];
    while (data.size() < need && _wait_readable(fd)) {
      const long n = testing_support::receive(fd, buf, sizeof buf);
      if (n <= 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      // n > 0 guarantees a first byte here. A handshake has no blank line to find, so reading on
      // would stall until the client gave up.
      if (data[0] == '\x16') break;  // a TLS hello: answer in plain text at once
      std::size_t head_end = data.find("\r\n\r\n");
      if (head_end != std::string::npos && need == std::string::npos) {
        std::size_t body = 0;
        std::size_t cl = data.find("Content-Length: ");
        // The match must lie before the blank line, or the same text inside a body would count as
        // a header. 16 is the length of "Content-Length: ", and stoul stops at the carriage
        // return.
        if (cl != std::string::npos && cl < head_end) body = std::stoul(data.substr(cl + 16));
        need = head_end + 4 + body;
      }
    }
    {
      // Logged before any reply is sent, so a test that has its answer will also find the request
      // in requests().
      std::lock_guard<std::mutex> lock(_mutex);
      _requests.push_back(data);
    }
    if (_mode == Mode::Flood) {
      std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(FLOOD_BYTES) + "\r\n\r\n";
      testing_support::send_some(fd, head.data(), head.size());
      const std::string chunk(64u << 10, 'x');
      std::size_t sent = 0;
      while (sent < FLOOD_BYTES && !_stop) {
        const long n = testing_support::send_some(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      // Stored only once sending has stopped, so a reader that sees 0 may simply be too early.
      _flooded = sent;
    } else if (_mode == Mode::Answer) {
      std::string reply = "HTTP/1.1 201 Created\r\nContent-Length: 5\r\nConnection: close\r\n\r\nthank";
      testing_support::send_some(fd, reply.data(), reply.size());
    } else {
      // Reads and drops whatever comes, which keeps the connection open until the client closes it
      // or the server stops.
      while (_wait_readable(fd)) {
        if (testing_support::receive(fd, buf, sizeof buf) <= 0) break;
      }
    }
    testing_support::close_socket(fd);
  }

  void _run() {
    while (_wait_readable(_listen)) {
      const testing_support::Socket fd = testing_support::accept_one(_listen);
      if (fd != testing_support::NO_SOCKET) _serve(fd);
    }
  }

  Mode _mode;
  testing_support::Socket _listen = testing_support::NO_SOCKET;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<std::size_t> _flooded{0};
  std::mutex _mutex;
  std::vector<std::string> _requests;
  std::thread _thread;
};

using testing_support::closed_port;

// Needs no lock as long as callbacks run on the polling thread; the stored thread id lets a test
// check just that.
struct Ending {
  int calls = 0;
  HttpResponse response;
  std::thread::id thread;
};

// Polls as a main loop would, until the request ended or a generous bound is reached.
void run_frames(HttpClient& client, const Ending& ending) {
  // 3000 frames of 5 ms give at least 15 seconds, longer than form_to's default timeout of 10, so
  // a request that times out by default still ends inside the loop.
  for (int frame = 0; frame < 3000 && ending.calls == 0; ++frame) {
    client.poll();
    if (ending.calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

HttpClient::FormPost form_to(const std::string& url, double timeout = 10.0) {
  HttpClient::FormPost post;
  post.url = url;
  // The space and the ampersand would break the form if sent raw; they must arrive as a%20b%26c.
  post.fields = {{"user_id", "a b&c"}, {"locale", "ru"}, {"playtime_sec", "42"}};
  post.header = {"X-Client-Key", "secret-1"};
  post.timeout_seconds = timeout;
  return post;
}

HttpClient::Done record(Ending& ending) {
  return [&ending](const HttpResponse& r) {
    ++ending.calls;
    ending.response = r;
    ending.thread = std::this_thread::get_id();
  };
}

TEST(HttpClient, PostSendsBodyAndHeaderAndReportsAnswerOnPollingThread) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpClient client;
  Ending ending;
  EXPECT_TRUE(client.post_form(form_to(server.url()), record(ending)));
  EXPECT_EQ(ending.calls, 0) << "never reported from inside post_form";
  run_frames(client, ending);

  ASSERT_EQ(ending.calls, 1);
  EXPECT_EQ(ending.thread, std::this_thread::get_id());
  EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::Answered);
  EXPECT_EQ(ending.response.status, 201);
  EXPECT_TRUE(ending.response.ok());
  EXPECT_EQ(ending.response.body, "thank");
  EXPECT_EQ(client.in_flight(), 0u);

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& req = requests[0];
  EXPECT_EQ(req.rfind("POST /collect HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("\r\nX-Client-Key: secret-1\r\n"), std::string::npos) << req;
  EXPECT_NE(req.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  EXPECT_EQ(req.substr(req.find("\r\n\r\n") + 4), "user_id=a%20b%26c&locale=ru&playtime_sec=42");

  for (int i = 0; i < 5; ++i) client.poll();
  EXPECT_EQ(ending.calls, 1) << "reported exactly once";
}

TEST(HttpClient, RefusedConnectionIsReportedAsFailed) {
  HttpClient client;
  Ending ending;
  client.post_form(form_to("http://127.0.0.1:" + std::to_string(closed_port()) + "/"),
                   record(ending));
  run_frames(client, ending);
  ASSERT_EQ(ending.calls, 1);
  EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::Failed);
  EXPECT_FALSE(ending.response.ok());
  EXPECT_FALSE(ending.response.error.empty());
}

TEST(HttpClient, SilentServerIsReportedAsTimedOut) {
  LoopbackServer server(LoopbackServer::Mode::Silent);
  HttpClient client;
  Ending ending;
  // The server never answers, so only the 0.3 second limit can end this request.
  client.post_form(form_to(server.url(), 0.3), record(ending));
  run_frames(client, ending);
  ASSERT_EQ(ending.calls, 1);
  EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::TimedOut);
  EXPECT_FALSE(ending.response.ok());
}

TEST(HttpClient, HttpsToAServerWithoutTlsFails) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpClient client;
  Ending ending;
  client.post_form(form_to(server.url("https"), 5.0), record(ending));
  run_frames(client, ending);
  ASSERT_EQ(ending.calls, 1);
  // Either a failure or a timeout will do; what must not happen is that the plain-text 201 passes
  // for an answer.
  EXPECT_NE(ending.response.outcome, HttpResponse::Outcome::Answered);
}

TEST(HttpClient, LongAnswerKeepsItsStartAndIsNotDownloadedWhole) {
  LoopbackServer server(LoopbackServer::Mode::Flood);
  HttpClient client;
  Ending ending;
  client.post_form(form_to(server.url(), 30.0), record(ending));
  run_frames(client, ending);
  ASSERT_EQ(ending.calls, 1);
  EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::Answered) << ending.response.error;
  EXPECT_EQ(ending.response.status, 200);
  // Cutting the body at the limit still counts as Answered, not as an error.
  EXPECT_EQ(ending.response.body, std::string(HttpClient::MAX_BODY_BYTES, 'x'));
  // The server thread may notice the hang-up after the callback has run, so its counter gets up to
  // about a second to appear.
  for (int i = 0; i < 500 && server.flooded() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_LT(server.flooded(), LoopbackServer::FLOOD_BYTES / 2);
}

TEST(HttpClient, BadAddressesEndInTheNextPoll) {
  HttpClient client;
  const char* urls[] = {"", "not a url", "ftp://127.0.0.1/x", "file:///etc/passwd"};
  for (const char* url : urls) {
    Ending ending;
    // A false return does not replace the callback: the failure is still delivered through poll,
    // once.
    EXPECT_FALSE(client.post_form(form_to(url), record(ending))) << "never started: " << url;
    run_frames(client, ending);
    ASSERT_EQ(ending.calls, 1) << url;
    EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::Failed) << url;
  }
}

TEST(HttpClient, CallbackMayStartTheNextRequest) {
  LoopbackServer server(LoopbackServer::Mode::Answer);
  HttpClient client;
  Ending second;
  int first_calls = 0;
  client.post_form(form_to(server.url()), [&](const HttpResponse&) {
    ++first_calls;
    // Runs inside client.poll(), so the client must accept a new request while it is reporting an
    // old one.
    client.post_form(form_to(server.url()), record(second));
  });
  run_frames(client, second);
  EXPECT_EQ(first_calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.response.ok());
}

TEST(HttpClient, DestroyingTheClientReportsCancelled) {
  LoopbackServer server(LoopbackServer::Mode::Silent);
  // Declared outside the block because the client's destructor calls back into it.
  Ending ending;
  {
    HttpClient client;
    client.post_form(form_to(server.url()), record(ending));
    client.poll();
  }
  ASSERT_EQ(ending.calls, 1);
  EXPECT_EQ(ending.response.outcome, HttpResponse::Outcome::Cancelled);
}

TEST(HttpClient, EncodeForm) {
  EXPECT_EQ(HttpClient::encode_form({}), "");
  EXPECT_EQ(HttpClient::encode_form({{"a", "1"}}), "a=1");
  // Each UTF-8 byte is escaped on its own, so П (D0 9F) becomes %D0%9F. A space becomes %20 rather
  // than a plus, and ~ . _ - pass unchanged.
  EXPECT_EQ(HttpClient::encode_form({{"k y", "Привет=+/~._-"}}),
            "k%20y=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%3D%2B%2F~._-");
}

}  // namespace
