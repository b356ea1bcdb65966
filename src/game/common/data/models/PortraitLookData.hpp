#pragma once

#include <string>

namespace game {

// The pictures a parent's portrait shows, one per layer; an empty path shows nothing. The traits
// the player judges fix some of them, the rest (clothes, hairstyle, facial hair) are drawn.
struct PortraitLookData {
  std::string back;
  std::string mouth;
  std::string face;
  std::string eyes;
  std::string freckles;
  std::string clothes;
  std::string hair;
  std::string back_hair;
  std::string moustache;
  std::string beard;
};

}  // namespace game
