#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

  explicit ReportServer(Mode mode) : _mode(mode) {
    _listen = testing_support::listen_on_loopback(_port, 64);
    _thread = std::thread([this] { _run(); });
  }
  ~ReportServer() {
    _stop = true;
    _thread.join();
    for (int fd : _open) ::close(fd);
    ::close(_listen);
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
      pollfd p{_listen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(_listen, nullptr, nullptr);
      if (fd < 0) continue;
      ++_connections;
      if (_mode == Mode::Silent) {
        _open.push_back(fd);
        continue;
      }
      _serve(fd);
      ::close(fd);
    }
  }
  void _serve(int fd) {
    std::string request;
    char buffer[4096];
    for (;;) {
      const std::size_t head_end = request.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < head_end) length = std::strtoul(request.c_str() + at + 16, nullptr, 10);
        if (request.size() >= head_end + 4 + length) {
          std::lock_guard<std::mutex> lock(_mutex);
          _bodies.push_back(request.substr(head_end + 4, length));
          break;
        }
      }
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const char answer[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    ::send(fd, answer, sizeof answer - 1, MSG_NOSIGNAL);
  }

  Mode _mode;
  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _connections{0};
  std::vector<int> _open;
  std::mutex _mutex;
  std::vector<std::string> _bodies;
  std::thread _thread;
};

}  // namespace reports_test
