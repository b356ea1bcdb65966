#pragma once

#include <string>

namespace game {

// The pictures a baby figure was dressed in, partly drawn at random when it came: another figure
// wearing them looks the same.
struct BabyLookData {
  std::string body;
  std::string mouth;
  std::string hair;
};

}  // namespace game
