#pragma once
#include "engine/ui/Control.hpp"

namespace eng {

// A named point in a layout (where something appears, where a tag flies to). Draws nothing.
class Marker : public Control {};

}  // namespace eng
