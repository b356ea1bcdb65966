/*
 * Checks the platform queries of eng::System: its name, its features, the locale, opening a URL
 * and the quit flag. All of it is reached through static functions, so an override set here
 * outlives the test that set it. Each test that fakes a value therefore hands back nullopt or
 * nullptr at its end, and since EXPECT checks don't stop a test, that reset runs even after a
 * failed check.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/platform/System.hpp"

using eng::System;

namespace {

TEST(System, PlatformNameIsOneOfTheKnownOnesAndCanBeFaked) {
  EXPECT_EQ(System::platform_name(), "Linux");
  System::set_platform_name_for_tests("Android");
  EXPECT_EQ(System::platform_name(), "Android");
  System::set_platform_name_for_tests(std::nullopt);
  EXPECT_EQ(System::platform_name(), "Linux");
}

TEST(System, FeaturesFollowTheBuildAndCanBeFaked) {
  // The build macros are numbers, so != 0 turns them into the bool that has_feature returns.
  EXPECT_EQ(System::has_feature("debug"), TM_FEATURE_DEBUG != 0);
  EXPECT_EQ(System::has_feature("web"), TM_FEATURE_WEB != 0);
  EXPECT_FALSE(System::has_feature("cheats"));
  System::set_feature_for_tests("web", true);
  EXPECT_TRUE(System::has_feature("web"));
  System::set_feature_for_tests("web", std::nullopt);
  EXPECT_EQ(System::has_feature("web"), TM_FEATURE_WEB != 0);
}

TEST(System, NormalizeLocale) {
  // The cases pin the cut at '.' or '@' and the hyphen turned into an underscore. What is left
  // must name a language: "C.UTF-8" comes down to "C", which gives nullopt just as digits or an
  // empty text do.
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
  // LC_ALL and LC_MESSAGES each win over LANG. An empty variable counts as unset, so the search
  // goes on to LANG, but "C" is a real setting and ends it with no locale.
  const std::pair<Env, std::optional<std::string>> cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "de_DE"},
      {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "fr_FR"},
      {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, "ru_RU"},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [env, expected] : cases) {
    // Answers as getenv does, with null for a missing name; the pointer stays valid because the
    // map outlives the call.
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
  // The opener writes to a local by reference, so it has to be removed before the test returns.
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
