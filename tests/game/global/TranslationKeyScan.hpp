#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// What a source text says about translation keys: every string literal that starts with "str_"
// is either a whole key (str_ then lower-case letters, digits and single words joined by "_") or
// a fragment that code would glue into a key at run time. Fragments cannot be checked against
// the table, so the game spells every key out whole.
struct KeyScan {
  std::vector<std::string> keys;
  std::vector<std::string> fragments;
};

inline bool is_whole_key(std::string_view literal) {
  if (literal.substr(0, 4) != "str_" || literal.size() == 4 || literal.back() == '_') return false;
  for (char c : literal) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return literal.find("__") == std::string_view::npos;
}

inline KeyScan scan_translation_keys(std::string_view text) {
  KeyScan scan;
  for (std::size_t at = text.find("\"str_"); at != std::string_view::npos;
       at = text.find("\"str_", at + 1)) {
    // A quote that closes an earlier literal ("...\"str_") is not the start of one.
    if (at > 0 && text[at - 1] == '\\') continue;
    const std::size_t begin = at + 1;
    std::size_t end = begin;
    while (end < text.size() && text[end] != '"' && text[end] != '\n') ++end;
    const std::string literal(text.substr(begin, end - begin));
    if (is_whole_key(literal)) {
      scan.keys.push_back(literal);
    } else if (literal != "str_") {  // the prefix alone names no key
      scan.fragments.push_back(literal);
    }
    at = end;
  }
  return scan;
}

}  // namespace testing_support
