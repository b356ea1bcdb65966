#include "game/common/data/storage/ConfigStorage.hpp"

#include <limits>
#include <optional>

#include "game/common/CommonUtils.hpp"

namespace game {

namespace {

std::optional<eng::UserFiles>& chosen_files() {
  static std::optional<eng::UserFiles> files;
  return files;
}

// Loads, changes one key through set, writes back; nothing when the file does not load or set
// finds the value already there. Every write costs an fsync, and start-up saves choices it has
// only just read, so unchanged values are not written again (a hand-edited file keeps its
// comments until something really changes). Another instance of the game may change the file
// too: the read, the change and the write happen under the folder's lock.
template <class Set>
void update(std::string_view section, std::string_view key, Set set) {
  ConfigStorage::files().update_settings(ConfigStorage::FILE_NAME,
                                         [&](eng::IniFile& file) { return set(file, section, key); });
}

}  // namespace

void ConfigStorage::use_files(eng::UserFiles files) { chosen_files() = std::move(files); }

const eng::UserFiles& ConfigStorage::files() {
  std::optional<eng::UserFiles>& files = chosen_files();
  if (!files) files = eng::UserFiles::for_app("Tallowmere", "Tallowmere");
  return *files;
}

void ConfigStorage::init_config_file_if_need() {
  using Status = eng::UserFiles::Status;
  const eng::UserFiles& store = files();
  switch (store.load_settings(FILE_NAME).status) {
    case Status::Ok:
      // Whatever version it holds is accepted as it is: there is nothing to migrate yet.
      return;
    case Status::Unreadable:
      // It may hold the player's choices and be readable again later; replacing it would lose
      // them, so this run lives on the defaults.
      return;
    case Status::Invalid:
      // Kept for the player to recover by hand. If it cannot be moved aside (the player made it
      // read-only, say), it stays, and the run lives on the defaults.
      if (!store.rename(FILE_NAME, BACKUP_FILE_NAME)) return;
      break;
    case Status::Missing:
      break;
  }
  eng::IniFile fresh;
  fresh.set_int(SECTION_GENERAL, KEY_VERSION, VERSION);
  store.save_settings(FILE_NAME, fresh);
}

int ConfigStorage::_load(std::string_view section, std::string_view key, int default_value) {
  eng::UserFiles::Read<eng::IniFile> file = files().load_settings(FILE_NAME);
  if (!file.ok()) return default_value;
  std::optional<std::int64_t> value = file.value.get_int(section, key);
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return default_value;
  }
  return static_cast<int>(*value);
}

bool ConfigStorage::_load(std::string_view section, std::string_view key, bool default_value) {
  eng::UserFiles::Read<eng::IniFile> file = files().load_settings(FILE_NAME);
  if (!file.ok()) return default_value;
  return file.value.get_bool(section, key).value_or(default_value);
}

void ConfigStorage::_save(std::string_view section, std::string_view key, int value) {
  update(section, key, [value](eng::IniFile& f, std::string_view s, std::string_view k) {
    return f.get_int(s, k) != std::optional<std::int64_t>(value) && f.set_int(s, k, value);
  });
}

void ConfigStorage::_save(std::string_view section, std::string_view key, bool value) {
  update(section, key, [value](eng::IniFile& f, std::string_view s, std::string_view k) {
    return f.get_bool(s, k) != std::optional<bool>(value) && f.set_bool(s, k, value);
  });
}

void ConfigStorage::save_locale_index(int locale_index) {
  _save(SECTION_SETTINGS, KEY_LOCALE_INDEX, locale_index);
}

int ConfigStorage::load_locale_index() {
  return _load(SECTION_SETTINGS, KEY_LOCALE_INDEX, CommonUtils::NO_INDEX);
}

void ConfigStorage::save_sound_status(bool enabled) { _save(SECTION_SETTINGS, KEY_SOUND, enabled); }

bool ConfigStorage::load_sound_status() { return _load(SECTION_SETTINGS, KEY_SOUND, true); }

void ConfigStorage::save_music_status(bool enabled) { _save(SECTION_SETTINGS, KEY_MUSIC, enabled); }

bool ConfigStorage::load_music_status() { return _load(SECTION_SETTINGS, KEY_MUSIC, true); }

void ConfigStorage::save_best_endless_day(int day) {
  if (day > load_best_endless_day()) _save(SECTION_PROGRESS, KEY_BEST_ENDLESS_DAY, day);
}

int ConfigStorage::load_best_endless_day() {
  const int day = _load(SECTION_PROGRESS, KEY_BEST_ENDLESS_DAY, 0);
  return day < 0 ? 0 : day;
}

namespace {

bool is_text_size(int percent) {
  for (int size : ConfigStorage::TEXT_SIZES) {
    if (size == percent) return true;
  }
  return false;
}

}  // namespace

void ConfigStorage::save_text_size(int percent) {
  if (is_text_size(percent)) _save(SECTION_SETTINGS, KEY_TEXT_SIZE, percent);
}

int ConfigStorage::load_text_size() {
  const int percent = _load(SECTION_SETTINGS, KEY_TEXT_SIZE, TEXT_SIZES[0]);
  return is_text_size(percent) ? percent : TEXT_SIZES[0];
}

void ConfigStorage::set_feedback_request_shown() {
  _save(SECTION_GENERAL, KEY_FEEDBACK_REQUEST_SHOWN, true);
}

bool ConfigStorage::is_feedback_request_shown() {
  return _load(SECTION_GENERAL, KEY_FEEDBACK_REQUEST_SHOWN, false);
}

void ConfigStorage::save_hint_pages_read(int pages) { _save(SECTION_GENERAL, KEY_HINT_PAGES_READ, pages); }

int ConfigStorage::load_hint_pages_read() { return _load(SECTION_GENERAL, KEY_HINT_PAGES_READ, 0); }

int ConfigStorage::load_version() { return _load(SECTION_GENERAL, KEY_VERSION, VERSION); }

}  // namespace game
