/*
 * Defines the program-wide debug switch, which starts switched off.
 */
#include "game/global/debug/DebugOptions.hpp"

namespace game {

bool DebugOptions::show_correct_baby = false;

}  // namespace game
