#pragma once

#include <cstddef>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

// The few socket calls the tests' loopback servers make, the same on POSIX systems and on
// Windows (Winsock), so that the game's network code is tested against them on both.
namespace testing_support {

#ifdef _WIN32
using Socket = SOCKET;
inline constexpr Socket NO_SOCKET = INVALID_SOCKET;
#else
using Socket = int;
inline constexpr Socket NO_SOCKET = -1;
#endif

inline void close_socket(Socket fd) {
#ifdef _WIN32
  ::closesocket(fd);
#else
  ::close(fd);
#endif
}

// Whether the socket has something to read (or a connection to accept) within `ms`.
inline bool readable(Socket fd, int ms) {
#ifdef _WIN32
  WSAPOLLFD p{fd, POLLRDNORM, 0};
  return ::WSAPoll(&p, 1, ms) > 0;
#else
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
#endif
}

// recv and send; a peer that hung up gives 0 or less, never a signal.
inline long receive(Socket fd, char* buffer, std::size_t size) {
  return static_cast<long>(::recv(fd, buffer, static_cast<int>(size), 0));
}
inline long send_some(Socket fd, const char* data, std::size_t size) {
#ifdef _WIN32
  return static_cast<long>(::send(fd, data, static_cast<int>(size), 0));
#else
  return static_cast<long>(::send(fd, data, size, MSG_NOSIGNAL));
#endif
}

inline Socket accept_one(Socket listening) { return ::accept(listening, nullptr, nullptr); }

// A TCP socket listening on 127.0.0.1 on a port the system picked, written to `port`.
inline Socket listen_on_loopback(int& port, int backlog = 8) {
#ifdef _WIN32
  // Winsock counts its starts; one that is never ended lives as long as the test program.
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
#endif
  const Socket fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  ::listen(fd, backlog);
  return fd;
}

// A port of 127.0.0.1 on which nothing listens.
inline int closed_port() {
  int port = 0;
  close_socket(listen_on_loopback(port));
  return port;
}

}  // namespace testing_support
