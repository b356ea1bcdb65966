#include "engine/platform/HttpClient.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#endif

namespace eng {

std::string HttpClient::encode_form(
    const std::vector<std::pair<std::string, std::string>>& fields) {
  static const char* hex = "0123456789ABCDEF";
  auto encode = [](std::string& out, const std::string& text) {
    for (unsigned char c : text) {
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '.' || c == '_' || c == '~';
      if (plain) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
  };
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    encode(out, name);
    out += '=';
    encode(out, value);
  }
  return out;
}

namespace {

// Only web addresses are sent anywhere; anything else cannot even start.
bool is_web_address(const std::string& url) {
  auto starts = [&](const char* scheme) {
    const std::size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

long timeout_ms(double seconds) {
  if (!(seconds > 0.0)) return 1;  // also NaN: a request without a limit could hang for ever
  return static_cast<long>(std::min(seconds, 3600.0) * 1000.0 + 0.5);
}

}  // namespace

#ifndef __EMSCRIPTEN__

// All network work, the TLS set-up included, runs on one worker thread per client: loading and
// parsing the certificate bundle and the handshake cost tens of milliseconds, which the frame
// cannot give. The main thread only hands requests over and collects their endings.

namespace {

struct Transfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string form;
  std::string body;
  bool body_full = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  std::size_t room = HttpClient::MAX_BODY_BYTES - std::min(HttpClient::MAX_BODY_BYTES, t->body.size());
  t->body.append(data, std::min(n, room));
  if (n <= room) return n;
  // The rest would be thrown away: end the download instead of fetching it.
  t->body_full = true;
  return 0;
}

void free_transfer(CURLM* multi, Transfer* t) {
  if (multi) curl_multi_remove_handle(multi, t->easy);
  curl_easy_cleanup(t->easy);
  curl_slist_free_all(t->headers);
  delete t;
}

HttpResponse response_of(Transfer* t, CURLcode code) {
  HttpResponse r;
  r.body = std::move(t->body);
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && t->body_full)) {
    r.outcome = HttpResponse::Outcome::Answered;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
  } else {
    r.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::TimedOut
                                                 : HttpResponse::Outcome::Failed;
    r.error = t->error[0] ? t->error : curl_easy_strerror(code);
  }
  return r;
}

// Debian's libcurl names both a bundle file and a certificate folder by default; with a folder
// set, OpenSSL would look certificates up per handshake and libcurl keeps no parsed store
// between transfers. The bundle holds every certificate the folder does.
void use_cached_bundle(CURL* easy, const std::string& ca_file) {
  if (!ca_file.empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    return;
  }
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info && info->age >= CURLVERSION_SEVENTH && info->cainfo && *info->cainfo) {
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  }
}

}  // namespace

struct HttpClient::Impl {
  std::string ca_file;
  CURLM* multi = nullptr;
  std::thread worker;
  std::uint64_t next_id = 1;
  // Main thread only: the callbacks of requests not yet reported, by id.
  std::map<std::uint64_t, Done> waiting;

  // Shared with the worker, under the mutex.
  std::mutex mutex;
  bool stop = false;
  std::vector<Transfer*> incoming;
  std::vector<std::pair<std::uint64_t, HttpResponse>> ended;

  void finish(std::uint64_t id, HttpResponse r) {
    std::lock_guard<std::mutex> lock(mutex);
    ended.emplace_back(id, std::move(r));
  }

  void run() {
    std::vector<Transfer*> running;
    for (;;) {
      std::vector<Transfer*> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        fresh.swap(incoming);
      }
      for (Transfer* t : fresh) {
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
          HttpResponse r;
          r.error = "could not queue the transfer";
          std::uint64_t id = t->id;
          free_transfer(nullptr, t);
          finish(id, std::move(r));
          continue;
        }
        running.push_back(t);
      }
      int still = 0;
      curl_multi_perform(multi, &still);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        HttpResponse r = response_of(t, msg->data.result);
        std::uint64_t id = t->id;
        running.erase(std::find(running.begin(), running.end(), t));
        free_transfer(multi, t);
        finish(id, std::move(r));
      }
      // Sleeps until a socket is ready, a transfer's timer is due or the main thread wakes it.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Transfer* t : running) free_transfer(multi, t);
    std::lock_guard<std::mutex> lock(mutex);
    for (Transfer* t : incoming) free_transfer(nullptr, t);
    incoming.clear();
  }
};

HttpClient::HttpClient(std::string ca_file) : _impl(std::make_unique<Impl>()) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _impl->ca_file = std::move(ca_file);
  _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  if (_impl->worker.joinable()) {
    {
      std::lock_guard<std::mutex> lock(_impl->mutex);
      _impl->stop = true;
    }
    curl_multi_wakeup(_impl->multi);
    _impl->worker.join();
  }
  if (_impl->multi) curl_multi_cleanup(_impl->multi);
  // What ended before the last poll is reported as it ended; everything else as cancelled.
  std::map<std::uint64_t, Done> waiting;
  waiting.swap(_impl->waiting);
  std::vector<std::pair<std::uint64_t, HttpResponse>> ended;
  ended.swap(_impl->ended);
  for (auto& [id, r] : ended) {
    auto it = waiting.find(id);
    if (it == waiting.end()) continue;
    Done done = std::move(it->second);
    waiting.erase(it);
    if (done) done(r);
  }
  for (auto& [id, done] : waiting) {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Cancelled;
    r.error = "cancelled";
    if (done) done(r);
  }
}

bool HttpClient::post_form(FormPost request, Done done) {
  const std::uint64_t id = _impl->next_id++;
  _impl->waiting.emplace(id, std::move(done));
  // Requests that cannot even be started end in the next poll, like every other.
  auto fail = [&](const char* why) {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Failed;
    r.error = why;
    _impl->finish(id, std::move(r));
    return false;
  };
  if (!is_web_address(request.url)) return fail("not an http or https address");
  CURL* easy = _impl->multi ? curl_easy_init() : nullptr;
  if (!easy) return fail("could not start a transfer");
  auto* t = new Transfer;
  t->id = id;
  t->easy = easy;

  t->form = encode_form(request.fields);
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->form.c_str());
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  use_cached_bundle(easy, _impl->ca_file);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms(request.timeout_seconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms(request.timeout_seconds));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t);

  t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  const auto& [name, value] = request.header;
  if (!name.empty() && name.find_first_of(":\r\n") == std::string::npos &&
      value.find_first_of("\r\n") == std::string::npos) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

  {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->incoming.push_back(t);
  }
  // Started with the first request, so that a client that never sends costs no thread.
  if (!_impl->worker.joinable()) {
    _impl->worker = std::thread([impl = _impl.get()] { impl->run(); });
  } else {
    curl_multi_wakeup(_impl->multi);
  }
  return true;
}

void HttpClient::poll() {
  std::vector<std::pair<std::uint64_t, HttpResponse>> ended;
  {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    ended.swap(_impl->ended);
  }
  std::vector<std::pair<Done, HttpResponse>> calls;
  for (auto& [id, r] : ended) {
    auto it = _impl->waiting.find(id);
    if (it == _impl->waiting.end()) continue;
    calls.emplace_back(std::move(it->second), std::move(r));
    _impl->waiting.erase(it);
  }
  // After all bookkeeping, so that a callback may start the next request.
  for (auto& [done, r] : calls) {
    if (done) done(r);
  }
}

std::size_t HttpClient::in_flight() const { return _impl->waiting.size(); }

#else  // __EMSCRIPTEN__: the browser's fetch, which never blocks either

namespace {

struct Transfer;

// What a client shares with its fetches, which may end after the client is gone.
struct Inbox {
  std::vector<Transfer*> transfers;
  std::vector<std::pair<HttpClient::Done, HttpResponse>> ended;
};

struct Transfer {
  HttpClient::Done done;
  std::string form;
  std::vector<std::string> header_storage;
  std::vector<const char*> headers;
  Inbox* owner = nullptr;
};

void on_fetch_end(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  HttpResponse r;
  if (fetch->status != 0) {
    r.outcome = HttpResponse::Outcome::Answered;
    r.status = fetch->status;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(fetch->numBytes),
                                          HttpClient::MAX_BODY_BYTES);
    if (fetch->data && n > 0) r.body.assign(fetch->data, n);
  } else {
    r.outcome = HttpResponse::Outcome::Failed;
    r.error = fetch->statusText;
  }
  emscripten_fetch_close(fetch);
  if (t->owner) {
    auto& list = t->owner->transfers;
    list.erase(std::find(list.begin(), list.end(), t));
    t->owner->ended.emplace_back(std::move(t->done), std::move(r));
  }
  delete t;
}

}  // namespace

struct HttpClient::Impl {
  Inbox inbox;
};

// The browser checks certificates itself, against its own store.
HttpClient::HttpClient(std::string) : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (Transfer* t : _impl->inbox.transfers) {
    t->owner = nullptr;  // its fetch ends later and finds no client
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Cancelled;
    if (t->done) t->done(r);
  }
  for (auto& [done, r] : _impl->inbox.ended) {
    if (done) done(r);
  }
}

bool HttpClient::post_form(FormPost request, Done done) {
  if (!is_web_address(request.url)) {
    HttpResponse r;
    r.error = "not an http or https address";
    _impl->inbox.ended.emplace_back(std::move(done), std::move(r));
    return false;
  }
  auto* t = new Transfer;
  t->done = std::move(done);
  t->owner = &_impl->inbox;
  t->form = encode_form(request.fields);
  t->header_storage = {"Content-Type", "application/x-www-form-urlencoded"};
  if (!request.header.first.empty()) {
    t->header_storage.push_back(request.header.first);
    t->header_storage.push_back(request.header.second);
  }
  for (const std::string& h : t->header_storage) t->headers.push_back(h.c_str());
  t->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = t->headers.data();
  attr.requestData = t->form.data();
  attr.requestDataSize = t->form.size();
  attr.timeoutMSecs = static_cast<unsigned long>(timeout_ms(request.timeout_seconds));
  attr.userData = t;
  attr.onsuccess = &on_fetch_end;
  attr.onerror = &on_fetch_end;
  _impl->inbox.transfers.push_back(t);
  if (emscripten_fetch(&attr, request.url.c_str())) return true;
  // Refused before anything started, without a callback: it ends in the next poll all the same.
  auto& list = _impl->inbox.transfers;
  list.erase(std::find(list.begin(), list.end(), t));
  HttpResponse r;
  r.error = "could not start a transfer";
  _impl->inbox.ended.emplace_back(std::move(t->done), std::move(r));
  delete t;
  return false;
}

void HttpClient::poll() {
  std::vector<std::pair<Done, HttpResponse>> ended;
  ended.swap(_impl->inbox.ended);
  for (auto& [done, r] : ended) {
    if (done) done(r);
  }
}

std::size_t HttpClient::in_flight() const {
  return _impl->inbox.transfers.size() + _impl->inbox.ended.size();
}

#endif

}  // namespace eng
