#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.hpp"
#include "support/LoopbackSocket.hpp"
#include "support/TempDir.hpp"

using eng::HttpClient;
using eng::HttpResponse;
using testing_support::TempDir;

namespace {

// A key and a self-signed certificate for 127.0.0.1, made fresh for each run so that nothing
// secret or expiring is stored with the tests.
struct TestCertificate {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;

  TestCertificate() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
  }
  ~TestCertificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  std::string pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
  }
};

// What a client that trusts the test certificate reads: the system's whole bundle with ours at
// its end, so loading it costs what loading the real one costs.
std::string bundle_with(const TestCertificate& cert) {
  std::ifstream in("/etc/ssl/certs/ca-certificates.crt", std::ios::binary);
  std::string system_bundle(std::istreambuf_iterator<char>(in), {});
  return system_bundle + "\n" + cert.pem();
}

// A one-thread HTTPS server on 127.0.0.1 that answers every request with "200 ok".
class TlsServer {
 public:
  explicit TlsServer(const TestCertificate& cert) {
    _ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(_ctx, cert.cert);
    SSL_CTX_use_PrivateKey(_ctx, cert.key);
    _listen = testing_support::listen_on_loopback(_port);
    _thread = std::thread([this] { _run(); });
  }
  ~TlsServer() {
    _stop = true;
    _thread.join();
    ::close(_listen);
    SSL_CTX_free(_ctx);
  }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/collect"; }
  int answered() const { return _answered.load(); }

 private:
  void _serve(int fd) {
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(_ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      std::string data;
      std::size_t need = std::string::npos;
      char buf[4096];
      while (data.size() < need) {
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        std::size_t head_end = data.find("\r\n\r\n");
        if (head_end != std::string::npos && need == std::string::npos) {
          std::size_t cl = data.find("Content-Length: ");
          std::size_t body = cl != std::string::npos && cl < head_end ? std::stoul(data.substr(cl + 16)) : 0;
          need = head_end + 4 + body;
        }
      }
      if (data.size() >= need) {
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
        ++_answered;
      }
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(fd);
  }
  void _run() {
    while (!_stop) {
      pollfd p{_listen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(_listen, nullptr, nullptr);
      if (fd >= 0) _serve(fd);
    }
  }

  SSL_CTX* _ctx = nullptr;
  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _answered{0};
  std::thread _thread;
};

HttpClient::FormPost report_to(const std::string& url) {
  HttpClient::FormPost post;
  post.url = url;
  post.fields = {{"user_id", "u"}, {"playtime_sec", "42"}};
  post.timeout_seconds = 10.0;
  return post;
}

struct Ended {
  int calls = 0;
  HttpResponse response;
};

// Polls as the frame loop does, until everything ended (or a generous bound); returns the
// longest single poll in milliseconds.
double poll_until_done(HttpClient& client) {
  double longest = 0;
  for (int frame = 0; frame < 3000 && client.in_flight() > 0; ++frame) {
    auto before = std::chrono::steady_clock::now();
    client.poll();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - before;
    longest = std::max(longest, spent.count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return longest;
}

TEST(Https, ReportsReachAServerTheClientTrustsAndNoOtherOne) {
  TestCertificate cert;
  TlsServer server(cert);
  TempDir dir;
  dir.put("bundle.pem", bundle_with(cert));

  struct Case {
    const char* what;
    std::string ca_file;
    bool answered;
  };
  const Case cases[] = {
      {"trusting the test certificate", dir.file("bundle.pem"), true},
      {"trusting only the system's authorities", "", false},
  };
  for (const Case& c : cases) {
    HttpClient client(c.ca_file);
    // Several reports in a row, as screen transitions send them: each one answered, the
    // certificates loaded once.
    Ended ended[3];
    for (Ended& e : ended) {
      client.post_form(report_to(server.url()), [&e](const HttpResponse& r) {
        ++e.calls;
        e.response = r;
      });
      double longest = poll_until_done(client);
      std::printf("[ figure ] %s: longest poll %.3f ms\n", c.what, longest);
    }
    for (const Ended& e : ended) {
      ASSERT_EQ(e.calls, 1) << c.what;
      EXPECT_EQ(e.response.ok(), c.answered) << c.what << ": " << e.response.error;
    }
  }
}

// The bundle is a pipe that is fed only after the frame loop has polled a few times while the
// client waits to read it: a poll that loads certificates itself would sit in that read.
TEST(Https, PollNeverWaitsForTheCertificatesToLoad) {
  TestCertificate cert;
  TlsServer server(cert);
  TempDir dir;
  const std::string pipe = dir.file("bundle.pem");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  std::atomic<bool> reader_waits{false};
  std::atomic<int> polls_while_waiting{0};
  std::atomic<bool> fed_by_guard{false};
  std::thread feeder([&] {
    int fd = -1;
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A pipe opens for writing without waiting only once someone waits to read it.
    while ((fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fd < 0) return;
    reader_waits = true;
    // Not a measure of speed: only keeps a poll that does wait from hanging the test for ever.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (polls_while_waiting < 3) {
      if (std::chrono::steady_clock::now() > guard) {
        fed_by_guard = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::fcntl(fd, F_SETFL, 0);
    const std::string bytes = bundle_with(cert);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });

  HttpClient client(pipe);
  Ended ended;
  client.post_form(report_to(server.url()), [&ended](const HttpResponse& r) {
    ++ended.calls;
    ended.response = r;
  });
  for (int frame = 0; frame < 5000 && ended.calls == 0; ++frame) {
    client.poll();
    if (reader_waits) ++polls_while_waiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  feeder.join();

  EXPECT_TRUE(reader_waits) << "the client never read its certificates";
  EXPECT_FALSE(fed_by_guard) << "a poll waited for the certificates";
  ASSERT_EQ(ended.calls, 1);
  EXPECT_TRUE(ended.response.ok()) << ended.response.error;
}

}  // namespace
