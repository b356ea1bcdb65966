#pragma once

#include <string_view>

#include "engine/platform/UserFiles.hpp"

namespace game {

// The player's choices in "config.cfg" in the user data folder: language, sound, music, and
// whether the feedback form was ever opened. Nothing is kept in memory: every call reads the
// file anew and every change rewrites it whole (atomically), so the file is the only copy.
// No call reports a failure: a read that fails gives the key's default, a write that cannot
// happen is skipped.
class ConfigStorage {
 public:
  static constexpr const char* FILE_NAME = "config.cfg";
  // Where an unparsable config.cfg is kept before a new one replaces it.
  static constexpr const char* BACKUP_FILE_NAME = "config.cfg.bak";
  static constexpr int VERSION = 1;

  static constexpr const char* SECTION_GENERAL = "general";
  static constexpr const char* KEY_VERSION = "version";
  static constexpr const char* KEY_FEEDBACK_REQUEST_SHOWN = "feedback_request_shown";
  static constexpr const char* KEY_HINT_PAGES_READ = "hint_pages_read";
  static constexpr const char* SECTION_SETTINGS = "settings";
  static constexpr const char* KEY_LOCALE_INDEX = "locale_index";
  static constexpr const char* KEY_SOUND = "sound";
  static constexpr const char* KEY_MUSIC = "music";
  static constexpr const char* KEY_TEXT_SIZE = "text_size";
  static constexpr const char* SECTION_PROGRESS = "progress";
  static constexpr const char* KEY_BEST_ENDLESS_DAY = "best_endless_day";

  // The folder the settings live in. Until start-up (or a test) names one, the player's data
  // folder of the game.
  static void use_files(eng::UserFiles files);
  static const eng::UserFiles& files();

  // Makes sure a usable file exists: a missing file is created holding only version = 1; a file
  // that is there but does not parse is first kept as config.cfg.bak (one copy, replaced each
  // time) and then replaced the same way, unless the player made it read-only; a file that cannot
  // be read at all (no permission, an I/O error, a folder of that name) or a read-only one that
  // does not parse is left alone and the game runs on the defaults. A loadable
  // file is never rewritten, whatever its version.
  static void init_config_file_if_need();

  // The chosen language's position in TranslationSingleton::LOCALES; -1 (none) by default.
  static void save_locale_index(int locale_index);
  static int load_locale_index();
  static void save_sound_status(bool enabled);
  static bool load_sound_status();
  static void save_music_status(bool enabled);
  static bool load_music_status();
  // The text size of the baby's and the parents' cards, in percent: one of TEXT_SIZES. Anything
  // else stored (a hand-edited 130, a word) reads as 100; a value outside them is not stored.
  static constexpr int TEXT_SIZES[] = {100, 125, 150};
  static void save_text_size(int percent);
  static int load_text_size();
  // Stores true for good: the feedback form has been opened once.
  static void set_feedback_request_shown();
  static bool is_feedback_request_shown();
  // The hint book's pages the player has opened at least once, a bit for each page's place in the
  // book; none by default.
  static void save_hint_pages_read(int pages);
  static int load_hint_pages_read();
  // The highest endless day reached; 0 before the first. Only a higher day is stored, and a
  // stored value below 0 reads as 0.
  static void save_best_endless_day(int day);
  static int load_best_endless_day();
  // The stored file version; VERSION when absent or of the wrong type.
  static int load_version();

 private:
  // The stored value, or default_value when the file cannot be loaded, the key is absent or its
  // value is not of the expected type (a hand-edited "sound = yes" reads as the default).
  static int _load(std::string_view section, std::string_view key, int default_value);
  static bool _load(std::string_view section, std::string_view key, bool default_value);
  // Sets one key and writes the file back, every other section and key unchanged; skipped when
  // the file cannot be loaded or already holds that value.
  static void _save(std::string_view section, std::string_view key, int value);
  static void _save(std::string_view section, std::string_view key, bool value);
};

}  // namespace game
