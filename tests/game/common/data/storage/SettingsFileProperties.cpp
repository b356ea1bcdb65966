/*
 * Puts bytes through the settings reader and writer in memory and returns the first property that
 * breaks, as text. Bytes that do not parse pass at once, so all later checks work on a readable
 * file. That file must first survive being written and read again, then give each entry's own
 * value on lookup, and last take a change to each listed game key without harm to the rest.
 */
#include "SettingsFileProperties.hpp"

#include <optional>

#include "engine/platform/IniFile.hpp"

namespace testing_support {

namespace {

// Every entry of a, found with the same value in b.
bool keeps_entries(const eng::IniFile& a, const eng::IniFile& b, std::string_view except_section,
                   std::string_view except_key) {
  for (const eng::IniFile::Section& s : a.sections()) {
    for (const eng::IniFile::Entry& e : s.entries) {
      // The saved key is meant to differ. An entry found in b alone goes unnoticed, so a save may
      // add a key the file lacked.
      if (s.name == except_section && e.key == except_key) continue;
      if (b.get_string(s.name, e.key) != e.value) return false;
    }
  }
  return true;
}

}  // namespace

std::string broken_settings_property(std::string_view bytes) {
  std::optional<eng::IniFile> file = eng::IniFile::parse(bytes);
  if (!file) return "";

  const std::string written = file->serialize();
  std::optional<eng::IniFile> again = eng::IniFile::parse(written);
  if (!again) return "the written form does not read back";
  if (!(*again == *file)) return "the written form reads back as another file";
  if (again->serialize() != written) return "writing is not stable";

  for (const eng::IniFile::Section& s : file->sections()) {
    for (const eng::IniFile::Entry& e : s.entries) {
      if (file->get_string(s.name, e.key) != e.value) return "a key reads another value";
      (void)file->get_int(s.name, e.key);
      (void)file->get_bool(s.name, e.key);
    }
  }

  // A save: one key set, the file written and read again, everything else untouched.
  struct Change {
    const char* section;
    const char* key;
    bool is_bool;
  };
  const Change changes[] = {{"settings", "locale_index", false},
                            {"settings", "sound", true},
                            {"general", "feedback_request_shown", true}};
  for (const Change& c : changes) {
    // A fresh copy each round keeps the changes from adding up: the comparison with the first file
    // leaves out one key, so an earlier change would count as damage.
    eng::IniFile changed = *file;
    bool set = c.is_bool ? changed.set_bool(c.section, c.key, false)
                         : changed.set_int(c.section, c.key, -1);
    if (!set) return "a key of the game cannot be set";
    std::optional<eng::IniFile> saved = eng::IniFile::parse(changed.serialize());
    if (!saved) return "a saved file does not read back";
    if (!keeps_entries(*file, *saved, c.section, c.key)) return "a save changed another key";
    if (c.is_bool ? saved->get_bool(c.section, c.key) != false
                  : saved->get_int(c.section, c.key) != -1) {
      return "a saved value reads back as another";
    }
  }
  return "";
}

}  // namespace testing_support
