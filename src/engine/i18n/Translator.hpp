#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Text lookup by key in the current locale, from one table a translator edits in a spreadsheet:
// a CSV file whose first row is "key" followed by one column per locale ("key,en,ru").
class Translator {
 public:
  Translator() = default;
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // Adds the table's texts (a later table overrides equal keys). False, and nothing added, when
  // the file is missing, too large, not CSV, lacks the "key" column or has more than 64 language
  // columns.
  bool load_csv_file(const std::string& path);
  bool load_csv(std::string_view text);

  // The locale of later lookups. Any text is taken; "ru_RU" reads the "ru" column when there is
  // no "ru_RU" column.
  void set_locale(std::string_view locale);
  const std::string& locale() const { return _locale; }
  // The locale columns of the loaded tables, in table order.
  const std::vector<std::string>& locales() const { return _columns; }

  // The key's text in the current locale; the key itself when it has none (or an empty one).
  std::string tr(std::string_view key) const;
  // The text for a count: key + "_one"/"_few"/"_many"/"_other" by the locale's plural rules,
  // else key + "_other", else tr(key).
  std::string tr_plural(std::string_view key, long long n) const;
  // True when the key has a non-empty text in that locale column.
  bool has_text(std::string_view key, std::string_view locale) const;
  // Every key of the loaded tables.
  std::vector<std::string> keys() const;

  // text with every "{name}" replaced by value.
  static std::string format(std::string_view text, std::string_view name, std::string_view value);

  // The translator that tr() below and text-keyed elements use; none until one is made current.
  void make_current();
  static Translator* current();

 private:
  int _column_of(std::string_view locale) const;
  const std::string* _text(std::string_view key, int column) const;

  std::string _locale = "en";
  int _column = -1;
  std::vector<std::string> _columns;
  std::unordered_map<std::string, std::vector<std::string>> _texts;
};

// The current translator's text for key, or the key itself when there is no current translator.
std::string tr(std::string_view key);

}  // namespace eng
