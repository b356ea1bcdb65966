#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Comma-separated rows as spreadsheets write them (RFC 4180): fields in double quotes may hold
// commas, line ends and doubled quotes; LF or CRLF between rows; a UTF-8 byte-order mark first.
class CsvTable {
 public:
  using Row = std::vector<std::string>;

  // The rows, or nothing when a quoted field is not closed or a quote stands in the middle of an
  // unquoted field. Blank lines give no row.
  static std::optional<std::vector<Row>> parse(std::string_view text);
  // One row in the form parse() reads back, quoting only fields that need it; no line end.
  static std::string format_row(const Row& row);
};

}  // namespace eng
