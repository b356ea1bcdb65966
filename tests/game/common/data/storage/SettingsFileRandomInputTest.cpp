#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/common/data/storage/ConfigStorage.hpp"
#include "support/TempDir.hpp"
#include "SettingsFileProperties.hpp"

using game::ConfigStorage;
using testing_support::TempDir;

namespace {

// Files a player or a broken disk could leave: real settings, then the same cut, spliced and
// sprinkled with the bytes the reader treats specially.
class SettingsInputs {
 public:
  explicit SettingsInputs(std::uint64_t seed) : _rng(seed) {}

  std::string next() {
    static const std::vector<std::string> seeds = {
        "[general]\nversion=1\n\n[settings]\nlocale_index=1\nsound=false\nmusic=true\n",
        "\xEF\xBB\xBF; mine\r\n[general]\r\nversion = 2\r\nfeedback_request_shown = TRUE\r\n",
        "[settings]\nlocale_index = \"1\" ; quoted\nsound=\"a \\\"b\\\" \\\\ c\"\n# end\n",
        "top=level\n[ spaced name ]\n  key = value with # not a comment\n",
        "",
    };
    static const std::vector<std::string> tokens = {
        "[", "]", "=", "\n", "\r\n", "\r", "\"", "\\", ";", "#", " ", "\t", "\xEF\xBB\xBF",
        "\xC3\xA9", "\xD0\xB4", "\xF0\x9F\x8E\xB5", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\x00",
        "\x7F", "[settings]\n", "sound=", "locale_index=", "-9223372036854775809", "+", "true",
    };
    std::string text = seeds[pick(seeds.size())];
    const int edits = static_cast<int>(pick(12));
    for (int i = 0; i < edits; ++i) {
      const std::size_t at = pick(text.size() + 1);
      switch (pick(5)) {
        case 0: text.insert(at, tokens[pick(tokens.size())]); break;
        case 1: if (at < text.size()) text.erase(at, 1 + pick(8)); break;
        case 2: if (at < text.size()) text[at] = static_cast<char>(pick(256)); break;
        case 3: text.insert(at, seeds[pick(seeds.size())].substr(0, pick(40))); break;
        default: text.resize(std::min(text.size(), at)); break;
      }
    }
    if (pick(20) == 0) {  // now and then, nothing but noise
      text.assign(pick(200), '\0');
      for (char& c : text) c = static_cast<char>(pick(256));
    }
    return text;
  }

 private:
  std::size_t pick(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng);
  }
  std::mt19937_64 _rng;
};

TEST(SettingsFileRandomInput, ReaderAndWriterKeepTheirPromisesOnAnyBytes) {
  SettingsInputs inputs(20261230);
  int parsed = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = inputs.next();
    const std::string broken = testing_support::broken_settings_property(text);
    ASSERT_EQ(broken, "") << "input " << i << ": " << testing::PrintToString(text);
    parsed += eng::IniFile::parse(text) ? 1 : 0;
  }
  // Both kinds of input must have come up, or the test proves little.
  EXPECT_GT(parsed, 1000);
  EXPECT_LT(parsed, 19000);
}

// The whole path through the file: whatever was in config.cfg, start-up leaves a file that loads,
// the player's file is either kept as it was or kept as the backup, and every read gives a value
// of its type (the default when the stored one is unusable).
TEST(SettingsFileRandomInput, StartUpAlwaysEndsWithAUsableFileAndNothingLost) {
  SettingsInputs inputs(7);
  for (int i = 0; i < 300; ++i) {
    TempDir dir;
    ConfigStorage::use_files(eng::UserFiles(dir.path()));
    const std::string text = inputs.next();
    dir.put(ConfigStorage::FILE_NAME, text);
    const bool readable = eng::IniFile::parse(text).has_value();

    ConfigStorage::init_config_file_if_need();
    ASSERT_TRUE(ConfigStorage::files().load_settings(ConfigStorage::FILE_NAME).ok()) << i;
    if (readable) {
      EXPECT_EQ(dir.get(ConfigStorage::FILE_NAME), text) << i;
      EXPECT_EQ(dir.names(), std::vector<std::string>{"config.cfg"}) << i;
    } else {
      EXPECT_EQ(dir.get(ConfigStorage::BACKUP_FILE_NAME), text) << i;
      EXPECT_EQ(dir.get(ConfigStorage::FILE_NAME), "[general]\nversion=1\n") << i;
    }

    const int index = ConfigStorage::load_locale_index();
    ConfigStorage::save_locale_index(index == 1 ? 0 : 1);
    EXPECT_EQ(ConfigStorage::load_locale_index(), index == 1 ? 0 : 1) << i;
    const bool sound = ConfigStorage::load_sound_status();
    ConfigStorage::save_sound_status(!sound);
    EXPECT_EQ(ConfigStorage::load_sound_status(), !sound) << i;
  }
}

}  // namespace
