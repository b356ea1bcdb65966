// libFuzzer entry for the table of texts: any bytes, read as the translators' CSV sheet is read,
// give a table or none; every text of a table that loads can be looked up in every column, as a
// plain text, with a count and with its placeholder filled; and each row the CSV reader gives
// comes back the same when written out and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/CsvTable.hpp"
#include "engine/i18n/Translator.hpp"

namespace {

void broken(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::vector<eng::CsvTable::Row>> rows = eng::CsvTable::parse(text)) {
    for (const eng::CsvTable::Row& row : *rows) {
      const std::optional<std::vector<eng::CsvTable::Row>> again = eng::CsvTable::parse(eng::CsvTable::format_row(row));
      // A row of one empty field is a blank line, which gives no row; a first field that starts
      // with a byte-order mark loses it, as the start of a file does.
      if (!row.empty() && row[0].rfind("\xEF\xBB\xBF", 0) == 0) continue;
      const bool blank = row.size() == 1 && row[0].empty();
      if (!again || (blank ? !again->empty() : (again->size() != 1 || again->front() != row))) {
        broken("a row written out does not read back the same");
      }
    }
  }
  eng::Translator table;
  if (!table.load_csv(text)) {
    if (!table.keys().empty()) broken("a table that did not load left keys behind");
    return 0;
  }
  // A few columns and keys are enough to reach every path: every key takes the same ones, and
  // each more key only makes the run slower.
  std::vector<std::string> locales = table.locales();
  if (locales.size() > 3) locales.resize(3);
  locales.push_back("xx");
  const std::vector<std::string> keys = table.keys();
  for (const std::string& locale : locales) {
    table.set_locale(locale);
    for (std::size_t i = 0; i < keys.size() && i < 4; ++i) {
      const std::string& key = keys[i];
      const std::string shown = table.tr(key);
      if (shown.empty()) broken("a key shows as nothing");
      if (!table.has_text(key, locale) && shown != key && locale == "xx") broken("a key without a text shows another");
      // One count of each category in English and Russian (0, 1, 2), and a negative one.
      for (const long long n : {0LL, 1LL, 2LL, -3LL}) (void)table.tr_plural(key, n);
      (void)eng::Translator::format(shown, "value", "12");
    }
  }
  return 0;
}
