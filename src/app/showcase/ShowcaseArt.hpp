#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {
class Image;
}

namespace app {

// Pictures the showcase paints for itself, so it needs no art files beyond the fonts.
class ShowcaseArt {
 public:
  // A round bell face `size` pixels across: a gold disc shaded from `light` at the top left to
  // `dark` at the rim, with a clapper and a soft outline; transparent outside.
  static std::shared_ptr<const eng::Image> bell(int size, eng::Color light, eng::Color dark);
  // A star outline with `tips` points between two radii, centred on the origin.
  static std::vector<eng::Vec2> star(int tips, double outer, double inner);
};

}  // namespace app
