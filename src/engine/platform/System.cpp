/*
 * Answers questions about the platform, build features and locale, and carries out quit,
 * fatal-message and open-address requests, mostly through SDL. A lookup first takes the shared
 * mutex and checks for a value set by a test, then falls back to the real source. Locale text from
 * SDL or the environment goes through one normaliser, which may reject it so that the next source
 * is tried. The quit request lives outside the mutex, in an atomic flag.
 */
#include "engine/platform/System.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <SDL.h>

#include "engine/platform/BrowserPage.hpp"

namespace eng {

namespace {

// An empty optional means "not overridden", so a stored false still counts as an override. The
// mutex guards every other field.
struct Overrides {
  std::mutex mutex;
  std::optional<std::string> platform;
  std::optional<bool> debug;
  std::optional<bool> web;
  std::optional<std::string> locale;
  std::function<bool(const std::string&)> url_opener;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Overrides& overrides() {
  static Overrides o;
  return o;
}

std::atomic<bool> g_quit{false};

std::optional<std::string> sdl_preferred_locale() {
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return std::nullopt;
  std::optional<std::string> found;
  // SDL ends the list with an entry whose language is null. An entry that normalises to nothing is
  // passed over and the next one is tried.
  for (SDL_Locale* l = list; l->language && !found; ++l) {
    std::string text = l->language;
    if (l->country && *l->country) text += std::string("_") + l->country;
    found = System::normalize_locale(text);
  }
  // The list is one allocation, so one free releases it; the result already holds its own copy of
  // the text.
  SDL_free(list);
  return found;
}

}  // namespace

std::string System::platform_name() {
  {
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.platform) return *o.platform;
  }
  std::string sdl = SDL_GetPlatform();
  if (sdl == "Mac OS X") return "macOS";
  if (sdl == "Emscripten") return "Web";
  return sdl;
}

bool System::has_feature(std::string_view name) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  if (name == "debug") return o.debug.value_or(TM_FEATURE_DEBUG != 0);
  if (name == "web") return o.web.value_or(TM_FEATURE_WEB != 0);
  return false;
}

std::optional<std::string> System::normalize_locale(std::string_view text) {
  // The cut comes before the comparison, so "C.UTF-8" becomes "C" and is rejected like a plain
  // "C".
  std::size_t end = text.find_first_of(".@");
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;
  std::string out(text);
  for (char& c : out) {
    if (c == '-') c = '_';
  }
  // A language code is letters; anything else is not a locale we can use.
  char first = out.front();
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return std::nullopt;
  return out;
}

std::optional<std::string> System::locale_from_env(
    const std::function<const char*(const char*)>& getenv) {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    // An empty variable counts as unset: with LC_ALL="" and LANG="de_AT.UTF-8" the result is
    // "de_AT".
    if (!value || !*value) continue;
    // POSIX: the first set variable decides, even when it says "C".
    return normalize_locale(value);
  }
  return std::nullopt;
}

std::string System::os_locale() {
  {
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.locale) return *o.locale;
  }
  if (auto l = sdl_preferred_locale()) return *l;
  if (auto l = locale_from_env([](const char* v) { return std::getenv(v); })) return *l;
  return "en";
}

void System::request_quit() {
  // The flag is set before the event is pushed, so a loop woken by SDL_QUIT already sees it.
  // Without the event subsystem the flag alone carries the request.
  g_quit.store(true);
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

bool System::quit_requested() { return g_quit.load(); }

void System::report_fatal(const std::string& title, const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  // Flushed first because the message box blocks until the player closes it.
  std::fflush(stderr);
  // About 60 characters fit well inside the narrowest screens the game runs on.
  constexpr std::size_t BOX_WIDTH = 60;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrap_lines(message, BOX_WIDTH).c_str(), nullptr);
}

// With width 5, "aa bb cc" gives "aa bb" and "cc": "bb" fills the line exactly, the next space is
// dropped, and "cc" would reach 7.
std::string System::wrap_lines(const std::string& message, std::size_t width) {
  if (width == 0) return message;
  auto is_continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::string out;
  std::size_t line = 0;  // characters on the current line
  std::size_t i = 0;
  while (i < message.size()) {
    const char c = message[i];
    if (c == '\n') {
      out += '\n';
      line = 0;
      ++i;
      continue;
    }
    if (c == ' ') {
      // A space at a break is dropped; elsewhere it stays.
      if (line > 0 && line < width) {
        out += ' ';
        ++line;
      }
      ++i;
      continue;
    }
    // The next word, and how many characters it has.
    std::size_t end = i;
    std::size_t chars = 0;
    while (end < message.size() && message[end] != ' ' && message[end] != '\n') {
      if (!is_continuation(message[end])) ++chars;
      ++end;
    }
    // The space before a word is already in the output when the word turns out not to fit, so it
    // is taken back before the break.
    if (line > 0 && line + chars > width) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out += '\n';
      line = 0;
    }
    // A word longer than a line is cut, never inside a UTF-8 sequence.
    for (std::size_t k = i; k < end; ++k) {
      if (!is_continuation(message[k])) {
        // Checked before a character is added, so a word that exactly fills the line leaves no
        // empty line behind. With width 5, "abcdefgh" becomes "abcde" and "fgh".
        if (line == width) {
          out += '\n';
          line = 0;
        }
        ++line;
      }
      out += message[k];
    }
    i = end;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool System::open_url(const std::string& url) {
  std::function<bool(const std::string&)> opener;
  {
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    // Copied so that the call happens after the lock is released; an opener that calls back into
    // System would otherwise block on the same mutex.
    opener = o.url_opener;
  }
  if (opener) return opener(url);
  if (BrowserPage::available()) return BrowserPage::open_url(url);
  return SDL_OpenURL(url.c_str()) == 0;
}

void System::set_platform_name_for_tests(std::optional<std::string> name) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  o.platform = std::move(name);
}

void System::set_feature_for_tests(std::string_view name, std::optional<bool> on) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  if (name == "debug") o.debug = on;
  if (name == "web") o.web = on;
}

void System::set_os_locale_for_tests(std::optional<std::string> locale) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  o.locale = std::move(locale);
}

void System::set_url_opener_for_tests(std::function<bool(const std::string&)> opener) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  o.url_opener = std::move(opener);
}

// Clears the flag alone; an SDL_QUIT already pushed stays in SDL's queue.
void System::reset_quit_for_tests() { g_quit.store(false); }

}  // namespace eng
