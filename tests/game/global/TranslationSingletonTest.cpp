/*
 * The tests cover how the game picks its language, saves it and turns keys into text. Two static
 * functions are checked with tables of plain values; the rest runs the service in a scene tree,
 * with settings files in a temporary folder and a replaced system language. The service chooses
 * its language when it joins the tree, so a test writes its settings file first and starts the
 * service after that. The texts come from the game's own table, so a changed wording there changes
 * what is expected here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/KeyedText.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "support/TempDir.hpp"

using game::ConfigStorage;
using game::TranslationSingleton;
using testing_support::TempDir;

namespace {

const std::string TABLE_PATH =
    std::string(TM_TEST_SOURCE_DIR) + "/src/game/" + TranslationSingleton::TABLE;

// The language is the run of letters at the start, cut at the first character of another kind:
// "ru1" gives "ru", and "_RU" gives nothing because it does not start with a letter.
TEST(LanguageOfLocale, KeepsTheLeadingLettersLowerCased) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"en", "en"},          {"ru", "ru"},          {"RU", "ru"},
      {"ru_RU", "ru"},       {"en_US", "en"},       {"ru-RU", "ru"},
      {"ru_RU.UTF-8", "ru"}, {"ru.UTF-8", "ru"},    {"sr@latin", "sr"},
      {"sr_RS@latin", "sr"}, {"de_AT.ISO-8859-1", "de"}, {"zh-Hans-CN", "zh"},
      {"fil_PH", "fil"},     {"C", "c"},            {"C.UTF-8", "c"},
      {"POSIX", "posix"},    {"", ""},              {"_RU", ""},
      {"e", "e"},            {"ru1", "ru"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslationSingleton::language_of(c.locale), c.language) << '"' << c.locale << '"';
  }
}

// Index 0 stands for English and 1 for Russian. Any other number counts as no choice, so 5 with
// "ru_RU" gives "ru" from the platform, and 5 with "de_DE" falls through to "en".
TEST(ChooseLocale, SavedIndexWinsElseThePlatformLanguageElseEnglish) {
  struct Case {
    int saved;
    const char* platform;
    const char* chosen;
  };
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would not have that type.
  const Case cases[] = {
      {-1, "ru_RU", "ru"}, {-1, "ru_RU.UTF-8", "ru"}, {-1, "en_GB", "en"}, {-1, "RU", "ru"},
      {-1, "de_DE", "en"}, {-1, "C", "en"},           {-1, "", "en"},      {0, "ru_RU", "en"},
      {1, "en_US", "ru"},  {1, "de", "ru"},           {5, "ru_RU", "ru"},  {5, "de_DE", "en"},
      {2, "en", "en"},     {-7, "ru", "ru"},          {-2147483647 - 1, "fr", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslationSingleton::choose_locale(c.saved, c.platform), c.chosen)
        << c.saved << " " << c.platform;
  }
}

class TranslationSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigStorage::use_files(eng::UserFiles(dir.path())); }
  // The replaced system language is global and would otherwise reach the tests that run later.
  void TearDown() override { eng::System::set_os_locale_for_tests(std::nullopt); }

  // Start-up of the service on a machine whose system language is os_locale.
  TranslationSingleton& start(const char* os_locale) {
    eng::System::set_os_locale_for_tests(std::string(os_locale));
    auto service = std::make_unique<TranslationSingleton>(TABLE_PATH);
    // The language is read before the service joins the tree, since joining is what sets it up.
    // After add_child the value from before could no longer be seen.
    before_setup = service->chosen_locale();
    return *tree.root().add_child(std::move(service));
  }

  // The folder is declared before the tree, so the tree and the service in it are destroyed while
  // the folder still exists.
  TempDir dir;
  eng::SceneTree tree;
  std::string before_setup;
};

TEST_F(TranslationSingletonTest, FirstStartTakesThePlatformLanguageAndSavesItsIndex) {
  struct Case {
    const char* os_locale;
    const char* chosen;
    int saved;
  };
  const Case cases[] = {{"ru_RU", "ru", 1}, {"en_US", "en", 0}, {"de_DE", "en", 0}, {"C", "en", 0}};
  for (const Case& c : cases) {
    // Every case needs its own empty folder. In a shared one the second case would find the index
    // saved by the first and would not ask the platform.
    TempDir fresh;
    ConfigStorage::use_files(eng::UserFiles(fresh.path()));
    eng::SceneTree scene;
    eng::System::set_os_locale_for_tests(std::string(c.os_locale));
    auto* service = scene.root().add_child(std::make_unique<TranslationSingleton>(TABLE_PATH));
    EXPECT_EQ(service->chosen_locale(), c.chosen) << c.os_locale;
    EXPECT_EQ(ConfigStorage::load_locale_index(), c.saved) << c.os_locale;
    // The first start must leave a complete set of settings behind: version 1, with sound and
    // music on.
    EXPECT_EQ(ConfigStorage::load_version(), 1);
    EXPECT_TRUE(ConfigStorage::load_sound_status());
    EXPECT_TRUE(ConfigStorage::load_music_status());
  }
}

TEST_F(TranslationSingletonTest, HoldsEnglishBeforeSetUp) {
  start("ru_RU");
  EXPECT_EQ(before_setup, "en");
}

TEST_F(TranslationSingletonTest, SavedIndexWinsOverThePlatform) {
  // The saved index 0 is English while the platform says Russian, so the result shows which of the
  // two wins.
  dir.put(ConfigStorage::FILE_NAME, "[general]\nversion=1\n[settings]\nlocale_index=0\n");
  TranslationSingleton& service = start("ru_RU");
  EXPECT_EQ(service.chosen_locale(), "en");
  EXPECT_EQ(TranslationSingleton::tr("str_ui_settings_music"), "Music");
}

TEST_F(TranslationSingletonTest, SavedIndexOutsideTheListCountsAsNone) {
  dir.put(ConfigStorage::FILE_NAME, "[general]\nversion=1\n[settings]\nlocale_index=5\n");
  TranslationSingleton& service = start("ru_RU");
  EXPECT_EQ(service.chosen_locale(), "ru");
  // The index that was out of range is replaced in the file by the one for the language actually
  // chosen, 1 for Russian.
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
}

// A file with version 2 is neither refused nor reset: its index 1 still selects Russian on an
// English system, and the version stays 2.
TEST_F(TranslationSingletonTest, OtherFileVersionIsUsedAsItStands) {
  const std::string text = "[general]\nversion=2\n[settings]\nlocale_index=1\n";
  dir.put(ConfigStorage::FILE_NAME, text);
  TranslationSingleton& service = start("en_US");
  EXPECT_EQ(service.chosen_locale(), "ru");
  EXPECT_EQ(ConfigStorage::load_version(), 2);
}

TEST_F(TranslationSingletonTest, SetLocaleSwitchesOnlyToLanguagesOfTheGame) {
  TranslationSingleton& service = start("en_US");
  std::vector<std::string> events;
  service.on_language_changed.connect(&service, [&](const std::string& v) { events.push_back(v); });

  struct Case {
    const char* asked;
    const char* chosen;
    int saved;  // -1: the file was not touched
    std::vector<std::string> events;
  };
  // The cases run in order on one service, so each starts from the language the one before it
  // left. After "RU" the language is Russian, which is why the refused requests still expect "ru".
  const std::vector<Case> cases = {
      {"RU", "ru", 1, {"ru"}},
      {"de", "ru", -1, {}},
      {"ru_RU", "ru", -1, {}},  // a whole locale is not a language of the list
      {"", "ru", -1, {}},
      {"ru", "ru", 1, {}},  // the language in use: saved again, nothing raised
      {"En", "en", 0, {"en"}},
  };
  for (const Case& c : cases) {
    events.clear();
    // Saving again is seen in the file even when nothing changes.
    ConfigStorage::save_locale_index(-1);
    service.set_locale(c.asked);
    EXPECT_EQ(service.chosen_locale(), c.chosen) << c.asked;
    EXPECT_EQ(events, c.events) << c.asked;
    EXPECT_EQ(ConfigStorage::load_locale_index(), c.saved) << c.asked;
  }
}

TEST_F(TranslationSingletonTest, ListenersSeeTheNewTextsWhileChosenLocaleStillReadsTheOld) {
  TranslationSingleton& service = start("en_US");
  // A text a layout placed on an element, shown in English so far.
  eng::KeyedText label;
  // The label is shown in English first, so a text kept from before the switch would be noticed in
  // the listeners.
  EXPECT_EQ(label.shown("", "str_ui_settings_effects"), "Sound effects");
  struct Seen {
    std::string value, chosen, text, label;
  };
  std::vector<Seen> seen;
  // Two listeners are connected so that the second shows the old language is still reported after
  // the first has run, and not only at the start of the signal.
  for (int listener = 0; listener < 2; ++listener) {
    service.on_language_changed.connect(&service, [&](const std::string& value) {
      seen.push_back({value, service.chosen_locale(), TranslationSingleton::tr("str_ui_settings_music"),
                      label.shown("", "str_ui_settings_effects")});
    });
  }
  service.set_locale("ru");
  // Both entries are there as soon as set_locale returns, so the listeners are called within it
  // and not in a later frame.
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.value, "ru");
    EXPECT_EQ(s.chosen, "en");
    EXPECT_EQ(s.text, "Музыка");
    EXPECT_EQ(s.label, "Звуковые эффекты");
  }
  EXPECT_EQ(service.chosen_locale(), "ru");
}

TEST_F(TranslationSingletonTest, UnloadableSettingsFileStillGivesALanguage) {
  // The bytes start with a NUL, so the length is given: three control bytes and four letters make
  // 7.
  dir.put(ConfigStorage::FILE_NAME, std::string("\0\1\2junk", 7));
  TranslationSingleton& service = start("ru_RU");
  EXPECT_EQ(service.chosen_locale(), "ru") << "the broken file was replaced, the platform decides";
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
  // The unreadable content is not lost: it must be found byte for byte in the backup file.
  EXPECT_EQ(dir.get(ConfigStorage::BACKUP_FILE_NAME), std::string("\0\1\2junk", 7));
}

TEST_F(TranslationSingletonTest, CountsTakeThePluralFormOfTheLanguage) {
  TranslationSingleton& service = start("en_US");
  struct Case {
    const char* locale;
    long long n;
    const char* text;
  };
  // Russian has three forms, chosen by the last digits. Numbers ending in 1 take the first, so 21
  // and 101 go with 1; those ending in 2 to 4 take the second, as 22 does. The rest take the
  // third, and so do 11 to 14 and 111, although their last digit says otherwise. English has one
  // form for 1 and another for everything else, 0 and 21 included.
  const Case cases[] = {
      {"en", 0, "0 mistakes"},   {"en", 1, "1 mistake"},    {"en", 2, "2 mistakes"},
      {"en", 21, "21 mistakes"}, {"ru", 0, "0 ошибок"},      {"ru", 1, "1 ошибка"},
      {"ru", 2, "2 ошибки"},     {"ru", 4, "4 ошибки"},      {"ru", 5, "5 ошибок"},
      {"ru", 11, "11 ошибок"},   {"ru", 12, "12 ошибок"},    {"ru", 14, "14 ошибок"},
      {"ru", 21, "21 ошибка"},   {"ru", 22, "22 ошибки"},    {"ru", 25, "25 ошибок"},
      {"ru", 101, "101 ошибка"}, {"ru", 111, "111 ошибок"},
  };
  for (const Case& c : cases) {
    service.set_locale(c.locale);
    EXPECT_EQ(TranslationSingleton::tr_count("str_ui_result_wrong", c.n), c.text) << c.locale << c.n;
  }
  service.set_locale("ru");
  EXPECT_EQ(TranslationSingleton::tr_count("str_ui_result_correct", 3),
            "3 малыша ушли домой со своими родителями");
  EXPECT_EQ(TranslationSingleton::tr_count("str_ui_result_timeout", 5), "5 пар не дождались");
  EXPECT_EQ(TranslationSingleton::tr_value("str_ui_result_day", "7"), "День 7");
  EXPECT_EQ(TranslationSingleton::tr_value("str_ui_data_weight_value", "3.35"), "3.35 кг");
  EXPECT_EQ(TranslationSingleton::tr_count("str_ui_result_day", 7), "День 7") << "no forms: the key";
  // A key the table does not have comes back unchanged.
  EXPECT_EQ(TranslationSingleton::tr("str_no_such_key"), "str_no_such_key");
}

TEST_F(TranslationSingletonTest, MissingTableShowsKeysAndStillSwitches) {
  eng::System::set_os_locale_for_tests(std::string("ru_RU"));
  // No file of this name was put in the folder, so the table cannot be loaded. The language is
  // still chosen from the system, since that choice does not depend on the table, and a key is
  // shown in place of its text.
  auto* service = tree.root().add_child(std::make_unique<TranslationSingleton>(dir.file("none.csv")));
  EXPECT_EQ(service->chosen_locale(), "ru");
  EXPECT_EQ(TranslationSingleton::tr("str_ui_settings_music"), "str_ui_settings_music");
}

}  // namespace
