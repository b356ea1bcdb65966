/*
 * Keeps translated texts from one or more CSV tables and looks them up for the current locale.
 * Tables are merged: _columns lists the locales seen so far, and each key in _texts holds its
 * texts in that column order. _column caches the current locale's place in the list, so both
 * loading a table and changing the locale work it out again. A lookup that finds no text falls
 * back to the key itself.
 */
#include "engine/i18n/Translator.hpp"

#include <algorithm>

#include "engine/i18n/CsvTable.hpp"
#include "engine/i18n/PluralRules.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DebugLog.hpp"

namespace eng {

namespace {

Translator* g_current_translator = nullptr;

constexpr std::size_t MAX_TABLE_BYTES = 8u << 20;
// Every key keeps a text per column, so a sheet of thousands of columns (a few kilobytes of
// commas) would take gigabytes; no table of texts has more languages than this.
constexpr std::size_t MAX_COLUMNS = 64;

// Used for keys and column names only; the texts keep their outer spaces.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  return s.substr(b);
}

}  // namespace

Translator::~Translator() {
  // Clears the pointer only if it is this object, so destroying one translator does not unset
  // another that was made current later.
  if (g_current_translator == this) g_current_translator = nullptr;
}

bool Translator::load_csv_file(const std::string& path) {
  AtomicFile::ReadResult file = AtomicFile::read(path, MAX_TABLE_BYTES);
  if (file.status != AtomicFile::ReadStatus::Ok) {
    DebugLog::once(path, "translations: cannot read " + path);
    return false;
  }
  if (!load_csv(file.bytes)) {
    DebugLog::once(path, "translations: not a key,locale... table: " + path);
    return false;
  }
  return true;
}

// The first header cell must be "key"; the others name locales. Columns are matched by name, so
// tables may list their locales in different orders.
bool Translator::load_csv(std::string_view text) {
  auto rows = CsvTable::parse(text);
  if (!rows || rows->empty() || rows->front().empty() || trimmed(rows->front()[0]) != "key") {
    return false;
  }
  const CsvTable::Row& header = rows->front();
  if (header.size() > MAX_COLUMNS + 1) return false;
  // Where each of this table's columns goes among all loaded columns.
  std::vector<std::size_t> target(header.size(), 0);
  for (std::size_t c = 1; c < header.size(); ++c) {
    std::string name = trimmed(header[c]);
    auto it = std::find(_columns.begin(), _columns.end(), name);
    if (it == _columns.end() && _columns.size() >= MAX_COLUMNS) return false;
    if (it == _columns.end()) {
      _columns.push_back(name);
      it = _columns.end() - 1;
    }
    target[c] = static_cast<std::size_t>(it - _columns.begin());
  }
  // Keys from earlier tables need a slot for each column this table adds, because _text() indexes
  // by column number.
  for (auto& [key, texts] : _texts) texts.resize(_columns.size());
  for (std::size_t r = 1; r < rows->size(); ++r) {
    const CsvTable::Row& row = (*rows)[r];
    std::string key = trimmed(row[0]);
    if (key.empty()) continue;
    std::vector<std::string>& texts = _texts[key];
    texts.resize(_columns.size());
    // A short row leaves its missing columns as they were, and cells beyond the header are
    // ignored.
    for (std::size_t c = 1; c < row.size() && c < header.size(); ++c) {
      // An empty cell keeps the text of an earlier table, while a filled one replaces it.
      if (!row[c].empty()) texts[target[c]] = row[c];
    }
  }
  // A locale set before its table was loaded finds its column here.
  _column = _column_of(_locale);
  return true;
}

// Tries the full locale first, then its language: "ru_RU" can use a "ru" column, but "ru" does not
// find a "ru_RU" one. -1 makes every lookup come back empty.
int Translator::_column_of(std::string_view locale) const {
  for (std::size_t i = 0; i < _columns.size(); ++i) {
    if (_columns[i] == locale) return static_cast<int>(i);
  }
  std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
  for (std::size_t i = 0; i < _columns.size(); ++i) {
    if (_columns[i] == lang) return static_cast<int>(i);
  }
  return -1;
}

void Translator::set_locale(std::string_view locale) {
  _locale = std::string(locale);
  _column = _column_of(_locale);
}

// An empty text counts as missing, so callers fall back instead of showing nothing. The pointer
// leads into _texts and must not be kept across a load.
const std::string* Translator::_text(std::string_view key, int column) const {
  if (column < 0) return nullptr;
  auto it = _texts.find(std::string(key));
  if (it == _texts.end()) return nullptr;
  const std::string& text = it->second[static_cast<std::size_t>(column)];
  return text.empty() ? nullptr : &text;
}

std::string Translator::tr(std::string_view key) const {
  if (const std::string* t = _text(key, _column)) return *t;
  return std::string(key);
}

// Goes from the most to the least specific key. For "coins" with n = 3 in Russian it tries
// "coins_few", then "coins_other", then "coins", and at last returns "coins" itself.
std::string Translator::tr_plural(std::string_view key, long long n) const {
  std::string k(key);
  if (const std::string* t = _text(k + std::string(plural_suffix(plural_category(_locale, n))),
                                   _column)) {
    return *t;
  }
  if (const std::string* t = _text(k + "_other", _column)) return *t;
  return tr(key);
}

bool Translator::has_text(std::string_view key, std::string_view locale) const {
  return _text(key, _column_of(locale)) != nullptr;
}

std::vector<std::string> Translator::keys() const {
  std::vector<std::string> out;
  out.reserve(_texts.size());
  for (const auto& [key, texts] : _texts) out.push_back(key);
  // Sorted so that the result does not depend on the map's own order.
  std::sort(out.begin(), out.end());
  return out;
}

// Replaces every {name} and leaves other placeholders for further calls: "{n} of {max}" with n as
// 3 gives "3 of {max}". The search runs over the original text only, so a value that itself
// contains {name} is not expanded again.
std::string Translator::format(std::string_view text, std::string_view name,
                               std::string_view value) {
  std::string needle = "{" + std::string(name) + "}";
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t at = text.find(needle, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(value);
    pos = at + needle.size();
  }
  out.append(text.substr(pos));
  return out;
}

void Translator::make_current() { g_current_translator = this; }

Translator* Translator::current() { return g_current_translator; }

// Returns the key unchanged while no translator is current.
std::string tr(std::string_view key) {
  if (Translator* t = Translator::current()) return t->tr(key);
  return std::string(key);
}

}  // namespace eng
