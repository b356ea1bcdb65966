#pragma once

#include <cstddef>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// What the game may ask of the operating system, and the few things it may ask it to do.
class System {
 public:
  // "Linux", "Windows", "macOS", "Android", "iOS" or "Web"; SDL's own name for anything else.
  static std::string platform_name();
  // The build features: "debug" (TM_FEATURE_DEBUG) and "web" (TM_FEATURE_WEB); false for others.
  static bool has_feature(std::string_view name);
  // The player's preferred locale as language[_COUNTRY] ("ru_RU", "en"): the system's preferred
  // list first, then LC_ALL, LC_MESSAGES and LANG; "en" when none names a language.
  static std::string os_locale();

  // Asks the main loop to end after the current frame.
  static void request_quit();
  static bool quit_requested();

  // Tells the player why the game cannot go on: the message as one line on stderr and in a
  // message box titled title (where the system can show one).
  static void report_fatal(const std::string& title, const std::string& message);
  // The message broken into lines of at most `width` characters (UTF-8 sequences counted as one),
  // between words where it can, inside a long word (a path) where it must: a message box is as
  // wide as its longest line and does not wrap by itself.
  static std::string wrap_lines(const std::string& message, std::size_t width);

  // Opens the address in the system browser; false when the system could not.
  static bool open_url(const std::string& url);

  // "ru_RU.UTF-8@euro" -> "ru_RU", "de-AT" -> "de_AT"; nothing for "", "C" and "POSIX".
  static std::optional<std::string> normalize_locale(std::string_view text);
  // The first of LC_ALL, LC_MESSAGES, LANG (read through getenv) that names a language.
  static std::optional<std::string> locale_from_env(
      const std::function<const char*(const char*)>& getenv);

  // Test seams; an empty value restores the real behaviour.
  static void set_platform_name_for_tests(std::optional<std::string> name);
  static void set_feature_for_tests(std::string_view name, std::optional<bool> on);
  static void set_os_locale_for_tests(std::optional<std::string> locale);
  static void set_url_opener_for_tests(std::function<bool(const std::string&)> opener);
  static void reset_quit_for_tests();
};

}  // namespace eng
