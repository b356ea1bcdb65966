#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// A sectioned key-value settings file, as a player may edit it by hand.
//
// Reading accepts: a UTF-8 byte-order mark, LF, CRLF or CR line ends, blank lines, whole-line
// comments starting with ';' or '#', comments after a value when ';' or '#' follows a space,
// spaces around '=' and inside "[ section ]", and values in double quotes (with \" \\ \n \r \t
// escapes). Keys before the first section belong to the section "". A repeated key keeps its
// first place and its last value.
//
// Anything else is not a settings file and makes parse() fail as a whole: a line that is neither
// a section, a comment nor key=value, an empty key or section name, NUL or other control bytes,
// text that is not valid UTF-8.
//
// The written form is plain: "[section]" lines followed by "key=value" lines.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
    bool operator==(const Entry&) const = default;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Position of each key in entries, so that big hand-made files still read in n log n.
    std::map<std::string, std::size_t, std::less<>> index;
    bool operator==(const Section& o) const { return name == o.name && entries == o.entries; }
  };

  // The parsed file, or nothing when the text is not a settings file.
  static std::optional<IniFile> parse(std::string_view text);
  // The file's text in the written form; parse(serialize()) gives back an equal file.
  std::string serialize() const;

  bool has(std::string_view section, std::string_view key) const;
  // The raw value, or nothing when the section or key is absent.
  std::optional<std::string> get_string(std::string_view section, std::string_view key) const;
  // A decimal integer ("-12", "+3"); nothing when absent or not a whole number in range.
  std::optional<std::int64_t> get_int(std::string_view section, std::string_view key) const;
  // "true" or "false" in any letter case; nothing when absent or anything else.
  std::optional<bool> get_bool(std::string_view section, std::string_view key) const;

  // Adds the section and key when absent; keeps their place when present. False, and nothing
  // changed, when a name or the value cannot be written in the file's form (control bytes, line
  // ends in names, '=' in a key, ']' in a section, surrounding spaces in a name, not UTF-8).
  bool set_string(std::string_view section, std::string_view key, std::string_view value);
  bool set_int(std::string_view section, std::string_view key, std::int64_t value);
  bool set_bool(std::string_view section, std::string_view key, bool value);
  // True when the key was there.
  bool erase(std::string_view section, std::string_view key);

  const std::vector<Section>& sections() const { return _sections; }
  bool operator==(const IniFile& o) const { return _sections == o._sections; }

 private:
  const Entry* _find(std::string_view section, std::string_view key) const;
  Section& _section(std::string_view name);
  void _put(Section& section, std::string_view key, std::string_view value);

  std::vector<Section> _sections;
  std::map<std::string, std::size_t, std::less<>> _section_index;
};

// Pure helpers of the reader, exposed for the tests and the fuzz target.
namespace ini {
// True when the bytes form valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);
// Whole decimal integer with an optional sign and nothing else.
std::optional<std::int64_t> parse_int(std::string_view text);
}  // namespace ini

}  // namespace eng
