/*
 * Keeps the two default font names in function-local statics, empty until set() fills them, and
 * chooses between them and a text's own font.
 */
#include "engine/render/DefaultFonts.hpp"

#include <utility>

namespace eng {
namespace {

std::string& regular_slot() {
  static std::string file;
  return file;
}
std::string& bold_slot() {
  static std::string file;
  return file;
}

}  // namespace

void DefaultFonts::set(std::string regular, std::string bold) {
  regular_slot() = std::move(regular);
  bold_slot() = std::move(bold);
}

const std::string& DefaultFonts::regular() { return regular_slot(); }
const std::string& DefaultFonts::bold() { return bold_slot(); }

// The result may refer to own itself, so that string must outlive the use of it.
const std::string& DefaultFonts::pick(const std::string& own, bool bold_face) {
  if (!own.empty()) return own;
  return bold_face ? bold() : regular();
}

}  // namespace eng
