#pragma once

#include <filesystem>
#include <string>

namespace eng {

// The game keeps every path as UTF-8 text. On Windows a std::filesystem::path made from a
// std::string (and a file stream opened with one) reads it in the system's code page instead, so
// a game unpacked into a folder named beyond ASCII would not find its assets; these convert as
// UTF-8 there. Elsewhere the bytes are the path.
inline std::filesystem::path utf8_path(const std::string& text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}

// The path as UTF-8 text, with '/' between names.
inline std::string utf8_string(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
#else
  return path.generic_string();
#endif
}

}  // namespace eng
