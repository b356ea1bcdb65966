/*
 * Turns comma-separated text into rows in a single pass over its characters, and writes single
 * rows back as text. Two flags track whether the scan is inside a quoted field or just past one,
 * and a misplaced or unclosed quote rejects the whole text, not just its row.
 */
#include "engine/i18n/CsvTable.hpp"

namespace eng {

std::optional<std::vector<CsvTable::Row>> CsvTable::parse(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());

  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;       // inside a quoted field
  bool was_quoted = false;   // the current field was quoted (only a separator may follow)
  // Tells a blank line, which gives no row, from a line holding only "", which gives a row with
  // one empty field.
  bool row_has_data = false;
  auto end_field = [&] {
    row.push_back(std::move(field));
    field.clear();
    was_quoted = false;
  };
  auto end_row = [&] {
    end_field();
    if (row_has_data) rows.push_back(std::move(row));
    row.clear();
    row_has_data = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one quote character: "a""b" reads as a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          was_quoted = true;
        }
      } else {
        field += c;
      }
      continue;
    }
    if (c == ',') {
      row_has_data = true;
      end_field();
    } else if (c == '\n' || c == '\r') {
      // CRLF counts as one line end; a lone CR ends a row too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end_row();
    } else if (c == '"') {
      if (!field.empty() || was_quoted) return std::nullopt;
      quoted = true;
      row_has_data = true;
    } else {
      if (was_quoted) return std::nullopt;
      field += c;
      row_has_data = true;
    }
  }
  if (quoted) return std::nullopt;
  // Adds a last row that has no line end; after a final line end it finds no data and adds
  // nothing.
  end_row();
  return rows;
}

std::string CsvTable::format_row(const Row& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& f = row[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      out += f;
      continue;
    }
    out += '"';
    for (char c : f) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

}  // namespace eng
