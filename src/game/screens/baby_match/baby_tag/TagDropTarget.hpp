#pragma once

#include "engine/core/Math.hpp"

namespace game {

// Something on the table that a name tag can be dropped on. Baby figures are the game's only
// kind; each stands in the element group "baby_tag_drop", where the tag looks for them.
class TagDropTarget {
 public:
  static constexpr const char* GROUP = "baby_tag_drop";

  virtual ~TagDropTarget() = default;
  // The area a tag must overlap to land here, in screen coordinates (rotation ignored).
  virtual eng::Rect get_tag_drop_rect() const = 0;
};

}  // namespace game
