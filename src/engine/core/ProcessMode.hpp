#pragma once
#include <cstdint>

namespace eng {

// Whether a node runs while the game is paused. Inherit takes the parent's mode; the root counts
// as Pausable.
enum class ProcessMode : std::uint8_t { Inherit = 0, Pausable = 1, Always = 2 };

}  // namespace eng
