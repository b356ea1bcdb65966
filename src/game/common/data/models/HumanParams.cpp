/*
 * Maps a blood group to static text, so the returned view stays valid.
 */
#include "game/common/data/models/HumanParams.hpp"

namespace game {

std::string_view HumanParams::blood_type_name(BloodType type) {
  switch (type) {
    case BloodType::A: return "A";
    case BloodType::B: return "B";
    case BloodType::AB: return "AB";
    case BloodType::O: return "O";
  }
  // Reached only by a number outside the enumeration.
  return "";
}

}  // namespace game
