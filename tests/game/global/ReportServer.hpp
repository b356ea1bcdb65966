/*
 * A small HTTP server runs on its own thread and takes one connection after another. In Answer
 * mode it reads a request, stores the body, replies and closes; in Silent mode it holds the
 * connection open without reading it. The test's thread reads the results through bodies() and
 * connections(), which a mutex and an atomic guard.
 */
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.hpp"

namespace reports_test {

// A plain HTTP receiver on 127.0.0.1 for the tests: it keeps the body of every request and answers
// 204, or (Silent) takes the connection and never says a word.
class ReportServer {
 public:
  enum class Mode { Answer, Silent };

  // The socket listens and the port is known before the thread starts, so url() can be used as
  // soon as the constructor returns.
  explicit ReportServer(Mode mode) : _mode(mode) {
    _listen = testing_support::listen_on_loopback(_port, 64);
    _thread = std::thread([this] { _run(); });
  }
  // The thread is joined before any socket is closed, so it never works on a closed one. The join
  // also makes it right to read _open here without a lock.
  ~ReportServer() {
    _stop = true;
    _thread.join();
    for (testing_support::Socket fd : _open) testing_support::close_socket(fd);
    testing_support::close_socket(_listen);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/report"; }
  std::vector<std::string> bodies() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _bodies;
  }
  int connections() const { return _connections.load(); }

  // A port on which nothing listens.
  static int closed_port() { return testing_support::closed_port(); }

 private:
  void _run() {
    while (!_stop) {
      // The wait is bounded so that the loop comes back to look at _stop even when nobody
      // connects.
      if (!testing_support::readable(_listen, 20)) continue;
      const testing_support::Socket fd = testing_support::accept_one(_listen);
      if (fd == testing_support::NO_SOCKET) continue;
      ++_connections;
      if (_mode == Mode::Silent) {
        _open.push_back(fd);
        continue;
      }
      _serve(fd);
      testing_support::close_socket(fd);
    }
  }
  void _serve(testing_support::Socket fd) {
    std::string request;
    char buffer[4096];
    for (;;) {
      const std::size_t head_end = request.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = request.find("Content-Length: ");
        // The 16 skips "Content-Length: " itself. Without that header the length stays 0 and an
        // empty body is stored.
        if (at != std::string::npos && at < head_end) length = std::strtoul(request.c_str() + at + 16, nullptr, 10);
        // The request may arrive in pieces. With the head ending at 100 and a length of 20, it is
        // complete at 100 + 4 + 20 = 124 bytes.
        if (request.size() >= head_end + 4 + length) {
          std::lock_guard<std::mutex> lock(_mutex);
          // The body is stored before the answer goes out, so a client that has its 204 can count
          // on finding it in bodies().
          _bodies.push_back(request.substr(head_end + 4, length));
          break;
        }
      }
      if (!testing_support::readable(fd, 2000)) return;
      const long n = testing_support::receive(fd, buffer, sizeof buffer);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const char answer[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    // The minus one leaves out the literal's closing NUL.
    testing_support::send_some(fd, answer, sizeof answer - 1);
  }

  Mode _mode;
  testing_support::Socket _listen = testing_support::NO_SOCKET;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _connections{0};
  std::vector<testing_support::Socket> _open;
  std::mutex _mutex;
  std::vector<std::string> _bodies;
  std::thread _thread;
};

}  // namespace reports_test
