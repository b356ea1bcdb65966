/*
 * Checks the questions the game asks of its platform: system name, build features, locale, opening
 * a link, quitting and wrapping text for the fatal message box. The overrides for tests and the
 * quit request are kept by System across calls, so tests that set them also put them back, or
 * later tests in the same process would see them. Locale parsing and line wrapping are tested as
 * plain functions of their input.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/platform/System.hpp"

using eng::System;

namespace {

TEST(System, PlatformNameIsOneOfTheKnownOnesAndCanBeFaked) {
#ifdef _WIN32
  const std::string native = "Windows";
#else
  const std::string native = "Linux";
#endif
  EXPECT_EQ(System::platform_name(), native);
  System::set_platform_name_for_tests("Android");
  EXPECT_EQ(System::platform_name(), "Android");
  // An empty optional drops the override and brings the native name back; it does not set an empty
  // name.
  System::set_platform_name_for_tests(std::nullopt);
  EXPECT_EQ(System::platform_name(), native);
}

TEST(System, FeaturesFollowTheBuildAndCanBeFaked) {
  EXPECT_EQ(System::has_feature("debug"), TM_FEATURE_DEBUG != 0);
  EXPECT_EQ(System::has_feature("web"), TM_FEATURE_WEB != 0);
  // A name that is not known as a feature answers false and is no error.
  EXPECT_FALSE(System::has_feature("cheats"));
  System::set_feature_for_tests("web", true);
  EXPECT_TRUE(System::has_feature("web"));
  System::set_feature_for_tests("web", std::nullopt);
  EXPECT_EQ(System::has_feature("web"), TM_FEATURE_WEB != 0);
}

TEST(System, NormalizeLocale) {
  // The encoding after the dot and the modifier after the at sign are cut, and a dash becomes an
  // underscore. C and POSIX name no language, so they give nothing, as does text without a
  // language in front.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ru_RU.UTF-8", "ru_RU"}, {"de_DE@euro", "de_DE"}, {"en-GB", "en_GB"},
      {"ru", "ru"},             {"C", std::nullopt},     {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},  {"", std::nullopt},      {".UTF-8", std::nullopt},
      {"1234", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(System::normalize_locale(text), expected) << text;
  }
}

TEST(System, LocaleFromEnvironmentFollowsPosixOrder) {
  using Env = std::map<std::string, std::string>;
  // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value is passed over, so
  // LC_ALL="" lets LANG give ru_RU, but LC_ALL=C ends the search with no locale.
  const std::pair<Env, std::optional<std::string>> cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "de_DE"},
      {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "fr_FR"},
      {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, "ru_RU"},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [env, expected] : cases) {
    // The pointer handed out stays valid because env outlives the call; a missing name gives null,
    // as getenv does.
    auto get = [&env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(System::locale_from_env(get), expected);
  }
}

TEST(System, OsLocaleIsNeverEmpty) {
  EXPECT_FALSE(System::os_locale().empty());
  System::set_os_locale_for_tests("ru_RU");
  EXPECT_EQ(System::os_locale(), "ru_RU");
  System::set_os_locale_for_tests(std::nullopt);
}

TEST(System, OpenUrlGoesToTheOpener) {
  std::string opened;
  // The opener holds a reference to the local string, so it has to be taken out again before the
  // test ends.
  System::set_url_opener_for_tests([&](const std::string& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(System::open_url("https://example.org/?a=1"));
  EXPECT_EQ(opened, "https://example.org/?a=1");
  System::set_url_opener_for_tests(nullptr);
}

TEST(System, QuitRequest) {
  System::reset_quit_for_tests();
  EXPECT_FALSE(System::quit_requested());
  System::request_quit();
  EXPECT_TRUE(System::quit_requested());
  System::reset_quit_for_tests();
}

}  // namespace

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. A Cyrillic
// letter such as D0 96 counts once: D0 & C0 is C0, while 96 & C0 is 80.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Wrapping may turn a space into a line break or put a break inside a long word. With both kinds
// of blank removed, text before and after must be equal.
std::string without_blanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n') out += c;
  }
  return out;
}

// The fatal message box is as wide as its longest line: a long message with a long path in it
// must come in lines that fit a small screen, every character still there and none cut in two.
TEST(System, FatalMessagesAreWrappedForTheBox) {
  // 16 + 90 + 7 = 113 characters without a space, so at a width of 60 the path has to be broken
  // inside.
  const std::string path = "/home/ann/games/" + std::string(90, 'x') + "/assets";
  const std::string cases[] = {
      "Tallowmere cannot start: files in its assets folder " + path +
          " are damaged: screens/baby_match/BabyMatchScreen.json: no part named MatchHints (wanted MatchHintsObject).",
      "Игра не может начаться: в папке " + path + " повреждены файлы шрифтов и таблица текстов",
      "short",
      "two\nlines given",
      "",
  };
  for (const std::string& message : cases) {
    const std::string wrapped = System::wrap_lines(message, 60);
    std::size_t start = 0;
    // The bound includes the size so that an empty text is still checked as one empty line. At the
    // last line end is the size, start becomes size + 1 and the loop stops.
    while (start <= wrapped.size()) {
      std::size_t end = wrapped.find('\n', start);
      if (end == std::string::npos) end = wrapped.size();
      const std::string line = wrapped.substr(start, end - start);
      EXPECT_LE(characters(line), 60u) << line;
      EXPECT_TRUE(line.empty() || (line.front() != ' ' && line.back() != ' ')) << "[" << line << "]";
      if (!line.empty()) {
        // A line starting with a continuation byte would mean that a character was cut in two.
        EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << line;
      }
      start = end + 1;
    }
    EXPECT_EQ(without_blanks(wrapped), without_blanks(message));
  }
  EXPECT_EQ(System::wrap_lines("short", 60), "short");
  EXPECT_EQ(System::wrap_lines("two\nlines given", 60), "two\nlines given");
}

}  // namespace
