#pragma once
#include <string>

namespace eng {

// The font files (names under the asset fonts folder) that text uses when it names none of its
// own. The program sets them at start-up; until then such text draws nothing.
class DefaultFonts {
 public:
  static void set(std::string regular, std::string bold);
  static const std::string& regular();
  static const std::string& bold();
  // `own` when it names a file, else the default face of that weight.
  static const std::string& pick(const std::string& own, bool bold_face);
};

}  // namespace eng
