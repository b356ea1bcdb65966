/*
 * Reads INI text into sections of ordered key-value entries and writes them back as text that the
 * same parser understands. parse() goes through the text line by line, while set_string() checks
 * and takes single values; both store through _section() and _put(). Each section keeps an index
 * from key to position beside its entries, and the file does the same for its sections, so list
 * and index must change together. What the writer quotes or refuses mirrors what the reader trims,
 * cuts or rejects, so a change on one side needs its match on the other.
 */
#include "engine/platform/IniFile.hpp"

#include <charconv>

namespace eng {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// True when what is left after a value or a section header is only space or a comment.
bool is_rest_empty(std::string_view rest) {
  rest = trim(rest);
  return rest.empty() || rest.front() == ';' || rest.front() == '#';
}

// Unquoted value: ends at a ';' or '#' that follows a space, then trimmed.
std::string_view unquoted_value(std::string_view s) {
  // Starts at 1, because a marker at the very front has no space before it and counts as text:
  // "#fff" stays whole, "a;b" too, while "a ;b" gives "a".
  for (std::size_t i = 1; i < s.size(); ++i) {
    if ((s[i] == ';' || s[i] == '#') && is_space(s[i - 1])) return trim(s.substr(0, i));
  }
  return trim(s);
}

// Quoted value: s starts with '"'. Nothing when the closing quote is missing, an escape is
// unknown or anything but a comment follows.
std::optional<std::string> quoted_value(std::string_view s) {
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      if (!is_rest_empty(s.substr(i + 1))) return std::nullopt;
      return out;
    }
    if (c == '\\') {
      // Steps onto the escaped character, so that an escaped quote does not end the value; a
      // backslash at the very end leaves nothing to escape and no closing quote.
      if (++i == s.size()) return std::nullopt;
      switch (s[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return std::nullopt;
      }
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

// A value that the reader would give back unchanged without quotes.
bool needs_quotes(std::string_view v) {
  if (v.empty()) return false;
  // True means quotes are needed: the reader would trim the outer spaces and take a leading quote
  // as the start of a quoted value.
  if (is_space(v.front()) || is_space(v.back()) || v.front() == '"') return true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '\n' || c == '\r' || c == '\t' || c == '\\') return true;
    // The same test as in unquoted_value(): without quotes the reader would cut the value off here
    // as a comment, "a #b" down to "a".
    if ((c == ';' || c == '#') && i > 0 && is_space(v[i - 1])) return true;
  }
  return false;
}

// Writes just the escapes that quoted_value() decodes; one added here alone would make the reader
// refuse the quoted form and fall back to the raw text.
std::string quote(std::string_view v) {
  std::string out = "\"";
  for (char c : v) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

// Control bytes other than tab and line ends mark a binary file.
bool has_control_bytes_except_line_ends(std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return true;
  }
  return false;
}

// Names that the written form can carry: a key without '=' and line ends, a section without ']'.
bool is_writable_name(std::string_view name, bool section) {
  if (trim(name) != name || !ini::is_valid_utf8(name)) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || (section ? c == ']' : c == '=')) return false;
  }
  if (section) return true;  // "" is the keyless section before the first header
  // At the start of a line these characters would turn the key into a header or a comment.
  return !name.empty() && name.front() != '[' && name.front() != ';' && name.front() != '#';
}

}  // namespace

namespace ini {

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(len) > n) return false;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80 for 0, and values past the Unicode range;
    // surrogates go next.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

std::optional<std::int64_t> parse_int(std::string_view text) {
  // from_chars() takes a minus but no plus, so a plus is dropped here; without the check after it,
  // "+-5" would pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number that fits: "12x" stops before the end, and a value beyond 64
  // bits sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace ini

std::optional<IniFile> IniFile::parse(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  if (has_control_bytes_except_line_ends(text) || !ini::is_valid_utf8(text)) return std::nullopt;

  IniFile file;
  std::string current;  // keys before any section header go to ""
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    // CR LF counts as one line end; a lone CR or LF ends a line too. In "a=1\r\nb=2" end is 3, and
    // pos moves from 4 to 5.
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    if (end == text.size()) pos = text.size() + 1;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      if (close == std::string_view::npos || !is_rest_empty(line.substr(close + 1))) {
        return std::nullopt;
      }
      std::string_view name = trim(line.substr(1, close - 1));
      if (name.empty()) return std::nullopt;
      current = std::string(name);
      // Entered even if no key follows, so that serialize() keeps the header. A header seen again
      // goes on with the section it named before.
      file._section(current);
      continue;
    }
    // The first '=' splits the line, so a value may hold more of them: "a=b=c" is key "a" with
    // value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    std::string_view raw = trim(line.substr(eq + 1));
    std::string value;
    // A broken quote is the player's typo in one value, not a broken file: keep it raw.
    std::optional<std::string> quoted;
    if (!raw.empty() && raw.front() == '"') quoted = quoted_value(raw);
    value = quoted ? std::move(*quoted) : std::string(unquoted_value(raw));
    file._put(file._section(current), key, value);
  }
  return file;
}

std::string IniFile::serialize() const {
  std::string out;
  bool first = true;
  for (const Section& s : _sections) {
    // erase() can leave the keyless section empty; it has no header, so counting it would only put
    // a blank line before the next section.
    if (s.name.empty() && s.entries.empty()) continue;
    if (!first) out += '\n';
    first = false;
    if (!s.name.empty()) out += "[" + s.name + "]\n";
    for (const Entry& e : s.entries) {
      out += e.key;
      out += '=';
      out += needs_quotes(e.value) ? quote(e.value) : e.value;
      out += '\n';
    }
  }
  // The reader skips a byte-order mark at the very start, so a first key that begins with one
  // would come back without it; a blank line in front keeps it part of the key.
  if (out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.insert(out.begin(), '\n');
  return out;
}

const IniFile::Entry* IniFile::_find(std::string_view section, std::string_view key) const {
  auto s = _section_index.find(section);
  if (s == _section_index.end()) return nullptr;
  const Section& sec = _sections[s->second];
  auto e = sec.index.find(key);
  return e == sec.index.end() ? nullptr : &sec.entries[e->second];
}

// Finds the section or creates it. Use the reference before the next call, since a new section can
// move the others.
IniFile::Section& IniFile::_section(std::string_view name) {
  if (auto it = _section_index.find(name); it != _section_index.end()) return _sections[it->second];
  if (!name.empty()) {
    _section_index.emplace(std::string(name), _sections.size());
    return _sections.emplace_back(Section{std::string(name), {}, {}});
  }
  // The keyless section "" stays first so that its keys are written before any header.
  _sections.insert(_sections.begin(), Section{std::string(), {}, {}});
  // The sections already there have moved up by one. The new name is added after this loop, or its
  // 0 would become 1 as well.
  for (auto& [n, i] : _section_index) ++i;
  _section_index.emplace(std::string(), 0);
  return _sections.front();
}

void IniFile::_put(Section& s, std::string_view key, std::string_view value) {
  if (auto it = s.index.find(key); it != s.index.end()) {
    // A duplicate key keeps its first place and takes the last value.
    s.entries[it->second].value = std::string(value);
    return;
  }
  s.index.emplace(std::string(key), s.entries.size());
  s.entries.push_back(Entry{std::string(key), std::string(value)});
}

bool IniFile::has(std::string_view section, std::string_view key) const {
  return _find(section, key) != nullptr;
}

std::optional<std::string> IniFile::get_string(std::string_view section,
                                               std::string_view key) const {
  if (const Entry* e = _find(section, key)) return e->value;
  return std::nullopt;
}

std::optional<std::int64_t> IniFile::get_int(std::string_view section,
                                             std::string_view key) const {
  const Entry* e = _find(section, key);
  if (!e) return std::nullopt;
  return ini::parse_int(e->value);
}

std::optional<bool> IniFile::get_bool(std::string_view section, std::string_view key) const {
  const Entry* e = _find(section, key);
  if (!e || e->value.size() > 5) return std::nullopt;
  std::string lower;
  for (char c : e->value) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

bool IniFile::set_string(std::string_view section, std::string_view key, std::string_view value) {
  // Anything the written form cannot carry would make the file unreadable next time.
  if (!is_writable_name(section, true) || !is_writable_name(key, false) ||
      has_control_bytes_except_line_ends(value) || !ini::is_valid_utf8(value)) {
    return false;
  }
  // Reached only after the checks, because _section() creates what it does not find and a refused
  // call must leave the file as it was.
  _put(_section(section), key, value);
  return true;
}

bool IniFile::set_int(std::string_view section, std::string_view key, std::int64_t value) {
  return set_string(section, key, std::to_string(value));
}

bool IniFile::set_bool(std::string_view section, std::string_view key, bool value) {
  return set_string(section, key, value ? "true" : "false");
}

bool IniFile::erase(std::string_view section, std::string_view key) {
  auto s = _section_index.find(section);
  if (s == _section_index.end()) return false;
  Section& sec = _sections[s->second];
  auto e = sec.index.find(key);
  if (e == sec.index.end()) return false;
  std::size_t at = e->second;
  sec.entries.erase(sec.entries.begin() + static_cast<std::ptrdiff_t>(at));
  sec.index.erase(e);
  // Entries behind the removed one have moved down by one: with a, b, c at 0, 1, 2, erasing b
  // takes c to 1. The section stays, even when empty.
  for (auto& [k, i] : sec.index) {
    if (i > at) --i;
  }
  return true;
}

}  // namespace eng
