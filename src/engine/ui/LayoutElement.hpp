#pragma once
#include <nlohmann/json_fwd.hpp>

namespace eng {

// An element that reads its own properties from its entry in a layout file. Engine elements and
// the game's own kinds implement it; the loader calls it after the common node properties
// (name, position, scale, rotation, pivot, z, visible, modulate) are set.
class LayoutElement {
 public:
  virtual ~LayoutElement() = default;
  // `entry` is the element's JSON object; unknown keys are ignored, wrong types leave defaults.
  virtual void apply_layout(const nlohmann::json& entry) = 0;
};

}  // namespace eng
