#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace eng {

// Windows names files in UTF-16; the game keeps every path and text in UTF-8. These convert
// between the two, so that a player folder under a Cyrillic user name works. Invalid input
// gives "" (a path that names nothing), never a lossy guess.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

}  // namespace eng

#endif
