/*
 * Offers the whole group to its FlatPicture, and tells the canvas that the children are drawn only
 * when flatten is on and the picture's draw returns true.
 */
#include "engine/ui/FlatGroup.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

void FlatGroup::draw(Canvas& canvas) const {
  if (flatten && _picture.draw(canvas, *this)) canvas.children_drawn();
}

void FlatGroup::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  flatten = LayoutValues::boolean(entry, "flatten", flatten);
}

}  // namespace eng
